// The paged writer on the terminal: the screen as an output (lines scroll within the page, the
// pause prompt stands on the row below it) and the writer's observer, which shows the progress
// window of other destinations, polls Esc and Space, asks before a sheet is fed and works out
// header and footer expressions.
#pragma once

#include <string>
#include <string_view>

#include "output/destination/output_sink.h"
#include "output/writer/paged_writer.h"

namespace tolbrix::output {

class ScreenSink : public OutputSink {
 public:
  [[nodiscard]] bool write(std::string_view bytes) override;
  bool isScreen() const override { return true; }
  void highlight(bool on) override;
  void beginLine() override;
  void endLine() override;
  // The next line goes to the top of the page again.
  void restart() { row_ = area_.top; }

  // The rows that the page takes: below `top`, with `kept` rows under it left as a job drew
  // them (its title line above and a ruled line below). The pause prompt stands under those.
  struct Area {
    int top = 1;
    int kept = 0;
  };
  void setArea(Area area) { area_ = area; }
  const Area& area() const { return area_; }

 private:
  void makeRoom();
  Area area_;
  int row_ = 1;
  int column_ = 1;
};

// The screen page between a job's own rows, for as long as the job runs.
class ScreenAreaGuard {
 public:
  explicit ScreenAreaGuard(ScreenSink::Area area);
  ~ScreenAreaGuard();
  ScreenAreaGuard(const ScreenAreaGuard&) = delete;
  ScreenAreaGuard& operator=(const ScreenAreaGuard&) = delete;

 private:
  ScreenSink::Area kept_;
};

class TerminalWriter : public WriterObserver {
 public:
  PolledKey pollKey() override;
  void startOutput(bool screen, bool printer, bool endless) override;
  void progress(bool endless, std::int32_t page, std::int32_t line, std::int32_t spinner) override;
  PauseAnswer screenPause(bool final) override;
  bool sheetFeed() override;
  std::string evaluate(std::string_view text) override;
};

ScreenSink& screenSink();
TerminalWriter& terminalWriter();

// A header or footer: a text expression, or plain text when it is none.
std::string evaluateHeaderText(std::string_view text);

// Makes the screen the open output: UITVOER's sink and PRINTDEV.
void openScreenOutput();

}  // namespace tolbrix::output
