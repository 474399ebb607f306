// Cutting a display-coded text into lines of a given width, breaking at a blank where it can. A
// caller asks for one piece per line and carries the styles still on into the next one.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::base {

enum SplitFlag : unsigned {
  kSplitPlain = 1,         // remove the display codes from the piece
  kSplitNeverAtBlank = 2,  // cut at the exact width
};

struct TextPiece {
  std::string text;   // without the blank it broke at and without a line-end or end code
  std::string codes;  // the styles switched on in the piece and still on, then the line-end or end code
  int width = 0;      // the display width the piece takes
  int next = 0;       // where the next piece starts (1-based); negative once the text is used up
  bool last() const { return next <= 0; }
};

// The piece of text that starts at pos and fits width. Every call uses up at least one character
// or code, so a loop over the pieces always ends, whatever the width and the tab stops.
TextPiece TekstAfbreken(std::string_view text, int pos, int width, unsigned flags = 0);

// The same piece as a part of text, uncopied, for a caller that writes it before text changes.
struct TextCut {
  std::string_view text;
  std::string codes;
  int width = 0;
  int next = 0;
  bool last() const { return next <= 0; }
};
// As TekstAfbreken; kSplitPlain does not apply.
TextCut cutText(std::string_view text, int pos, int width, unsigned flags = 0);

}  // namespace tolbrix::base
