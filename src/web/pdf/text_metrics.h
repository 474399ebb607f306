// Text widths in the Helvetica font, whose standard metrics are compiled in, and the font size
// at which a text fits a width. Texts are code page 437; sizes are whole drawing units.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::web::pdf {

// The width of a code, in thousandths of the font size.
int helveticaWidth(unsigned char code);
// The width of the text at that size, in drawing units.
float PDFtekstBreedte(std::string_view text, std::int32_t size);
// The size reduced so that the text fits the width, or, for size 0, the size at which it fills
// the width. `room` adds that many average characters to the text. Never below 1, since a text
// of size 0 would have no font.
std::int32_t PDFfontGrootteFit(std::string_view text, std::int32_t size, float width, float room);

inline constexpr std::int32_t kSmallestSize = 1;
inline constexpr unsigned char kInfinitySign = 236;  // drawn in the Symbol font

}  // namespace tolbrix::web::pdf
