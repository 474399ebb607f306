// Text widths in the Helvetica font, whose standard metrics are compiled in, and the font size
// at which a text fits a width. Texts are code page 437; sizes are whole drawing units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::web::pdf {

// The capitals that code page 437 lacks (base::lostCapital) have codes of their own in the
// charts' font encoding, below the blank. They pass by the codes that a text may hold: tab, line
// ends, the pilcrow and section signs, and those that open display codes and end memos.
struct FontCapital {
  unsigned char code;
  char32_t unicode;
  std::string_view glyph;
  int width;
};
inline constexpr FontCapital kFontCapitals[] = {
    {1, U'\u00C0', "Agrave", 667},       {3, U'\u00C1', "Aacute", 667},
    {4, U'\u00C2', "Acircumflex", 667},  {5, U'\u00C8', "Egrave", 667},
    {6, U'\u00CA', "Ecircumflex", 667},  {7, U'\u00CB', "Edieresis", 667},
    {8, U'\u00CC', "Igrave", 278},       {11, U'\u00CD', "Iacute", 278},
    {12, U'\u00CE', "Icircumflex", 278}, {14, U'\u00CF', "Idieresis", 278},
    {15, U'\u00D2', "Ograve", 778},      {16, U'\u00D3', "Oacute", 778},
    {17, U'\u00D4', "Ocircumflex", 778}, {18, U'\u00D9', "Ugrave", 722},
    {19, U'\u00DA', "Uacute", 722},      {22, U'\u00DB', "Ucircumflex", 722},
    {23, U'\u0178', "Ydieresis", 667},
};

// The text in the codes of the charts' font: a small letter that stands for a capital that
// code page 437 lacks ("LEFèVRE") becomes the code of that capital.
std::string inFontCodes(std::string_view text);

// The width of a code of the font, in thousandths of the font size.
int helveticaWidth(unsigned char code);
// The width of the text (code page 437, or already in font codes) at that size, in drawing units.
float PDFtekstBreedte(std::string_view text, std::int32_t size);
// The same in two steps, for a text measured at more than one size: the sum of its letters'
// widths in thousandths, and that sum at a size.
std::int32_t widthUnits(std::string_view text);
float widthAtSize(std::int32_t units, std::int32_t size);
// The size reduced so that the text fits the width, or, for size 0, the size at which it fills
// the width. `room` adds that many average characters to the text. Never below 1, since a text
// of size 0 would have no font.
std::int32_t PDFfontGrootteFit(std::string_view text, std::int32_t size, float width, float room);

inline constexpr std::int32_t kSmallestSize = 1;
inline constexpr unsigned char kInfinitySign = 236;  // drawn in the Symbol font

}  // namespace tolbrix::web::pdf
