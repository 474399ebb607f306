#include "web/pdf/text_metrics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/text/letter_case.h"

namespace tolbrix::web::pdf {
namespace {

// The Helvetica widths of the printable ASCII codes 32 to 126.
constexpr int kAsciiWidths[95] = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 to ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ to O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P to _
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` to o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p to ~

// The other codes: the Helvetica width of the same letter, 278 where Helvetica has none.
struct WidthRange {
  int width, first, last;
};
constexpr WidthRange kOtherWidths[] = {
    {333, 2, 2},     {350, 127, 127}, {722, 128, 128},  {556, 129, 134}, {500, 135, 135}, {556, 136, 138},
    {667, 142, 144}, {889, 145, 145}, {1000, 146, 146}, {556, 147, 151}, {500, 152, 152}, {778, 153, 153},
    {722, 154, 154}, {556, 155, 157}, {556, 159, 160},  {556, 162, 164}, {722, 165, 165}, {370, 166, 166},
    {365, 167, 167}, {611, 168, 168}, {584, 170, 170},  {834, 171, 172}, {333, 173, 173}, {556, 174, 175},
    {260, 179, 179}, {611, 225, 225}, {578, 230, 230},  {722, 236, 236}, {584, 241, 241}, {400, 248, 248},
    {333, 253, 253}};
constexpr int kNoLetter = 278;

constexpr std::array<int, 256> widthTable() {
  std::array<int, 256> widths{};
  widths.fill(kNoLetter);
  for (int code = 32; code <= 126; ++code) widths[code] = kAsciiWidths[code - 32];
  for (const WidthRange& range : kOtherWidths)
    for (int code = range.first; code <= range.last; ++code) widths[code] = range.width;
  for (const FontCapital& capital : kFontCapitals) widths[capital.code] = capital.width;
  return widths;
}
constexpr std::array<int, 256> kWidths = widthTable();

unsigned char fontCode(char32_t capital) {
  for (const FontCapital& font : kFontCapitals)
    if (font.unicode == capital) return font.code;
  return 0;
}

// The codes that inFontCodes may change: the small letters whose capital has a code of the
// font. Whether one changes depends on its word, but a text without any of them stays as it is.
// A letter between two capitals stands in a word of capitals, so it changes there if anywhere.
const std::array<bool, 256>& changeableCodes() {
  static const std::array<bool, 256> codes = [] {
    std::array<bool, 256> changeable{};
    for (std::size_t code = 0; code < changeable.size(); ++code) {
      const char word[] = {'A', static_cast<char>(code), 'A'};
      const auto capital = base::lostCapital(std::string_view(word, sizeof word), 1);
      changeable[code] = capital && fontCode(*capital) != 0;
    }
    return changeable;
  }();
  return codes;
}

bool mayChange(std::string_view text) {
  const std::array<bool, 256>& changeable = changeableCodes();
  return std::any_of(text.begin(), text.end(),
                     [&changeable](char c) { return changeable[static_cast<unsigned char>(c)]; });
}

std::int32_t summedWidths(std::string_view codes) {
  std::int32_t sum = 0;
  for (const char c : codes) sum += helveticaWidth(static_cast<unsigned char>(c));
  return sum;
}

}  // namespace

std::string inFontCodes(std::string_view text) {
  std::string codes(text);
  if (!mayChange(text)) return codes;
  for (std::size_t at = 0; at < text.size(); ++at)
    if (const auto capital = base::lostCapital(text, at))
      if (const unsigned char code = fontCode(*capital); code != 0) codes[at] = static_cast<char>(code);
  return codes;
}

int helveticaWidth(unsigned char code) {
  return kWidths[code];
}

std::int32_t widthUnits(std::string_view text) {
  return mayChange(text) ? summedWidths(inFontCodes(text)) : summedWidths(text);
}

float widthAtSize(std::int32_t units, std::int32_t size) {
  return static_cast<float>(size * units) / 1000.0F;
}

float PDFtekstBreedte(std::string_view text, std::int32_t size) {
  return widthAtSize(widthUnits(text), size);
}

std::int32_t PDFfontGrootteFit(std::string_view text, std::int32_t size, float width, float room) {
  float measured = PDFtekstBreedte(text, size == 0 ? 100 : size);
  if (room > 0 && !text.empty()) {
    const auto length = static_cast<float>(text.size());
    measured = (length + room) * measured / length;
  }
  std::int32_t fitted = size;
  if (size != 0 && measured > width && measured > 0) {
    fitted = static_cast<std::int32_t>(std::nearbyint(static_cast<float>(size) * (width / measured)));
  } else if (size == 0) {
    fitted = measured > 0 ? static_cast<std::int32_t>(std::nearbyint(width / measured * 100)) : 0;
  }
  return std::max(fitted, kSmallestSize);
}

}  // namespace tolbrix::web::pdf
