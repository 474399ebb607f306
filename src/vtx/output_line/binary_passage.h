// Binary passages inside the pending output line: bytes framed by a marker (ESC, 128, the
// passage's length as 32 bits and a 16-bit 0), which the paged writer sends to the output as
// they stand, without converting them to the driver's document type. The length counts the
// 8 marker bytes; the routines that measure display-coded text see a passage as one code
// that shows nothing.
#pragma once

#include <cstddef>
#include <string>

namespace tolbrix::vtx {

constexpr char kEscape = 27;
constexpr char kPassageCode = static_cast<char>(128);
constexpr std::size_t kPassageMarker = 8;
// The measuring routines read a code's length as 16 bits, so no passage is longer than this.
constexpr std::size_t kLongestPassage = 32767;

struct BinaryPassage {
  std::size_t markAt = 0;  // 1-based position of the open marker in the line; 0 when none is open
  bool reopen = false;     // a print closed the open passage and opens a new one when it is done
};

// BINARY ON: an empty passage at the end of the line, which text printed next joins.
void BinairBlokOpen(std::string& line, BinaryPassage& passage);
// BINARY OFF: the open passage gets its length; one longer than kLongestPassage becomes a run of
// adjacent passages, never cut between the two bytes of a doubled ESC. Nothing when none is open.
void BinairBlokSluit(std::string& line, BinaryPassage& passage);

// What every print does with an open passage: once its text is in the line, the passage is closed
// (and remembered), so that no part of the line is written with an open marker ...
void closePassageAfterPrint(std::string& line, BinaryPassage& passage);
// ... and when the print is done, a new passage frames what is printed next.
void reopenPassage(std::string& line, BinaryPassage& passage);

}  // namespace tolbrix::vtx
