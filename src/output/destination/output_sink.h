// Where converted output goes: a file, a port, the print file, the viewer's working file, the
// screen, or memory in a test. Every byte of a job passes through the sink of the open output.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::output {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // Writes the bytes as they stand; false once a failure was given up.
  [[nodiscard]] virtual bool write(std::string_view bytes) = 0;
  virtual bool isScreen() const { return false; }
  // A sink that gathers its bytes before it writes them may lend the text it gathers them in, so
  // that a line is converted straight onto its end; takeGathered then takes what was added, and
  // is false once a failure was given up. Nothing when the sink writes each line as it comes.
  virtual std::string* gatheredText() { return nullptr; }
  [[nodiscard]] virtual bool takeGathered() { return true; }
  // The screen's side of a line: highlighted text, and the row a line began on.
  virtual void highlight(bool /*on*/) {}
  virtual void beginLine() {}
  virtual void endLine() {}
};

}  // namespace tolbrix::output
