// Making every line end of a GEDCOM input CR LF. Files from other systems end their lines in a
// bare LF, a bare CR or the reversed pair LF CR; the start of the file decides which kind it has,
// and a converter then rewrites the file piece by piece.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::gedcom {

enum class LineEnds {
  CrLf,  // nothing to convert
  Lf,    // bare LFs get a CR; bare CRs stay
  Cr,    // bare CRs get an LF
};

// How many bytes of the file the probe looks at.
constexpr std::size_t kLineEndProbeSize = 1024;

// The kind of line ends of a file that starts with these bytes (only the first 1024 count). An LF
// that closes a CR LF pair never counts as a bare LF before a CR.
LineEnds probeLineEnds(std::string_view start);

// Converts a stream of bytes given in pieces of any size; a pair split between two pieces is
// converted as if it stood in one.
class LineEndConverter {
 public:
  explicit LineEndConverter(LineEnds mode) : mode_(mode) {}
  void feed(std::string_view bytes, std::string& out);
  void finish(std::string& out);

 private:
  void convert(unsigned char byte, std::optional<unsigned char> next, std::string& out);
  void emit(std::string& out, std::string_view bytes);

  LineEnds mode_;
  std::optional<unsigned char> held_;  // waits for the byte after it
  bool skipNext_ = false;              // the held byte was taken into a swapped pair
  unsigned char lastOut_ = 0;
  bool anyOut_ = false;
};

// Why a file cannot be read as GEDCOM lines at all.
enum class UnreadableInput {
  Empty,     // no byte but blanks and line ends
  Utf16,     // two bytes per character
  Binary,    // NUL bytes or control codes
  NotLines,  // the first line is not a GEDCOM line
};

// Looks at the start of a file (its first kilobytes are enough).
std::optional<UnreadableInput> checkGedcomStart(std::string_view start);

}  // namespace tolbrix::gedcom
