// Texts with embedded display codes: ESC and a code byte for tab stops, styles and line ends, or
// ESC and a byte from 128 up for an invisible data block. This is the one reader of those codes;
// the routines below measure, cut, overwrite and strip such texts by visible position and keep the
// styles balanced.
//
// A code is ESC (27) and a code byte c:
//   0-10     tab: the next character stands at column INDENTPOSITIE[c]
//   13, 26   line end, end of text          27  a literal ESC, one visible character
//   11-63    other codes, invisible          64-95  style c on      96-127  style c - 32 off
//   128      a raw block, text for the output as it stands: a 32-bit length L counted from its
//            ESC and a 16-bit visible width V (both low byte first), then L - 8 bytes of content
//   129-255  a data block: a 16-bit length L counted from its ESC and a 16-bit visible width V
//            (both low byte first), then L - 6 bytes of content
// A block shorter than its own header or longer than the rest of the text, or an ESC as the last
// byte, ends the reading: what follows counts as plain characters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::base {

constexpr char kCodeEsc = 27;  // opens a display code

namespace code {
constexpr unsigned char kLastTab = 10;
constexpr unsigned char kLineEnd = 13;
constexpr unsigned char kEndOfText = 26;
constexpr unsigned char kLiteralEsc = 27;
constexpr unsigned char kFirstStyleOn = 64;
constexpr unsigned char kFirstStyleOff = 96;
constexpr unsigned char kStyleOffShift = 32;  // style c is switched off by c + 32
constexpr unsigned char kFirstBlock = 128;
constexpr unsigned char kRawData = 128;  // text written to the output as it stands
constexpr int kBlockHeader = 6;
constexpr int kRawDataHeader = 8;
}  // namespace code

// The tab-stop columns, 1-based; output programs may set others.
using TabStops = std::array<std::int32_t, 11>;
extern TabStops INDENTPOSITIE;
constexpr TabStops kDefaultTabStops = {1, 9, 17, 25, 33, 41, 49, 57, 65, 73, 81};

enum class CodeKind { Tab, LineEnd, EndOfText, LiteralEsc, Other, StyleOn, StyleOff, Block };

struct DisplayCode {
  CodeKind kind;
  unsigned char code;
  int length;   // bytes, counted from the ESC
  int visible;  // a block's visible width; 1 for a literal ESC; 0 for the rest
};

// The code whose ESC stands at the 0-based index at; nothing when it is damaged.
std::optional<DisplayCode> codeAt(std::string_view s, std::size_t at);
// The 0-based index of the next readable code at or after from; s.size() when there is none.
std::size_t nextCode(std::string_view s, std::size_t from);

// The next readable code at or after from, read once: where its ESC stands and what it is.
// Nothing when no code follows or the next ESC starts a damaged one, which ends the reading.
struct FoundCode {
  std::size_t at;
  DisplayCode code;
  std::size_t end() const { return at + static_cast<std::size_t>(code.length); }
};
std::optional<FoundCode> findCode(std::string_view s, std::size_t from);

int ZichtbareLengte(std::string_view s);

// A line end or an end of text: where a line is cut whatever its width.
constexpr bool endsALine(const DisplayCode& found) {
  return found.kind == CodeKind::LineEnd || found.kind == CodeKind::EndOfText;
}

// The visible length of s and whether it holds a line end or an end of text, from one reading.
struct LineMeasure {
  int length = 0;
  bool lineEnd = false;
};
LineMeasure measureLine(std::string_view s);

// measureLine for a line that mostly grows at its end, as the pending output line does between
// prints: while the line still begins with the bytes that the last reading went through and the
// tab stops it read stand where they stood, the reading goes on from where it stopped.
class GrowingLineMeasure {
 public:
  LineMeasure operator()(std::string_view s);

  // Of the line last measured: the styles switched on and not yet off, as ESC + code pairs in the
  // order they came, and whether a tab stop follows its first byte. Without such a tab stop each
  // character moves the column on, so a line that measures within a width is cut there whole.
  const std::string& stylesOn() const { return styles_; }
  bool tabPastStart() const { return tabPastStart_; }

 private:
  bool stillValid(std::string_view s) const;

  std::string read_;       // up to the end of the last whole code read
  TabStops tabs_{};        // the columns of the tab stops read, as they were when read
  unsigned tabsUsed_ = 0;  // bit c: a tab stop ESC c was read
  int hidden_ = 0;
  bool lineEnd_ = false;
  std::string styles_;
  bool tabPastStart_ = false;
};

// The visible length of s, and its last visible character where that is a byte of the text as it
// stands: not a blank of a tab stop, a literal ESC or part of a block, and no tab stop or literal
// ESC anywhere in s. Where last is left empty, CodeTekstRight(s, 1) without its codes gives it.
struct VisibleEnd {
  int length = 0;
  std::optional<char> last;
};
VisibleEnd visibleEnd(std::string_view s);

// Byte positions (1-based) of the visible characters a to a + n - 1 of s and the styles around
// them. p is 0 when a lies beyond the visible end, q is 0 when the part runs to the end of s.
struct CodedSpan {
  int p = 0;
  int q = 0;
  std::string startCodes;  // the styles in force at p, as ESC + style-on codes
  std::string endCodes;    // the codes that close the styles in force at q
};
CodedSpan CodeTekstPositie(std::string_view s, int a, int n);

// The part of s from visible position a with n visible characters, with the styles in force at
// its start opened in front and closed behind.
std::string CodeTekstMid(std::string_view s, int a, int n);
std::string CodeTekstLeft(std::string_view s, int n);
std::string CodeTekstRight(std::string_view s, int n);

// Overwrites n visible characters of s from visible position p with t, padding with blanks.
void CodeTekstMidZet(std::string& s, int p, int n, std::string_view t);

void CodesVerwijderen(std::string& s);

}  // namespace tolbrix::base
