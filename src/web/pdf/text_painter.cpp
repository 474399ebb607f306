#include "web/pdf/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "web/pdf/pdf_numbers.h"
#include "web/pdf/text_metrics.h"

namespace tolbrix::web::pdf {
namespace {

constexpr unsigned char kMiddleDot = 250;
constexpr double kSymbolScale = 1.5;
constexpr std::string_view kSymbolInfinity = "\\245";

// How far a text moves across its baseline, in font sizes, by alignment code.
struct Lift {
  Alignment codes[3];
  double sizes;
};
constexpr Lift kLifts[] = {
    {{1, 4, 7}, 0.35},  {{11, 14, 17}, 0.7},  {{21, 24, 27}, 1.35},  {{2, 5, 8}, -0.301},
    {{3, 6, 9}, -0.95}, {{13, 16, 19}, -1.3}, {{23, 26, 29}, -1.95},
};

double alongFactor(Alignment alignment) {
  switch (alignment % 10) {
    case 4:
    case 5:
    case 6:
      return -0.5;
    case 7:
    case 8:
    case 9:
      return -1;
    default:
      return 0;
  }
}

double acrossFactor(Alignment alignment) {
  for (const Lift& lift : kLifts)
    if (std::find(std::begin(lift.codes), std::end(lift.codes), alignment) != std::end(lift.codes))
      return lift.sizes;
  return 0;
}

// The code with which each letter of an arc text is centred on its own point, and where the
// line starts along the arc.
struct ArcStart {
  Alignment letters;
  double offset;
};
ArcStart arcStart(Alignment alignment, std::int32_t size, std::int32_t arc, float width, bool margins) {
  const double margin = margins ? size * 0.5 : 0;
  switch (alignment % 10) {
    case 1:
    case 2:
    case 3:
      return {alignment + 3, margin};
    case 4:
    case 5:
    case 6:
      return {alignment, arc * 0.5 - width * 0.5};
    case 7:
    case 8:
    case 9:
      return {alignment - 3, (static_cast<double>(arc) - width) - margin};
    default:
      return {alignment, 0};
  }
}

// The escaped contents of text that is already in font codes.
void appendEscaped(std::string& line, std::string_view codes) {
  for (const char c : codes) {
    const auto code = static_cast<unsigned char>(c);
    if (code == kMiddleDot) {
      line += '.';
      continue;
    }
    if (code < ' ') {
      // A font code below the blank, written as its octal escape.
      line += {'\\', '0', static_cast<char>('0' + code / 8), static_cast<char>('0' + code % 8)};
      continue;
    }
    if (c == '(' || c == ')' || c == '\\') line += '\\';
    line += c;
  }
}

}  // namespace

std::string pdfStringContents(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  appendEscaped(escaped, inFontCodes(text));
  return escaped;
}

void TextPainter::PDFtekstXY(Point at, double rotation, Alignment alignment, const PlacedText& text,
                             TextObject object) {
  if (text.text.empty()) return;
  double dx = nearest(text.width * alongFactor(alignment));
  double dy = nearest(text.size * acrossFactor(alignment));
  if (object == TextObject::Own) writer_.line("BT");
  const bool infinity = text.text.size() == 1 && static_cast<unsigned char>(text.text[0]) == kInfinitySign;
  if (infinity) {
    writer_.line("/F5 " + decimal16(text.size * kSymbolScale) + " Tf");
    dx = nearest(dx * kSymbolScale);
    dy = nearest(dy * kSymbolScale);
    fontSize_.reset();
  } else if (fontSize_ != text.size) {
    writer_.line("/F1 " + std::to_string(text.size) + " Tf");
    fontSize_ = text.size;
  }
  const double t = kPi * rotation / 180;
  // The matrix holds the cosine and the sine twice each, the second sine negated.
  std::string cosine, sine;
  appendReal(cosine, std::cos(t));
  appendReal(sine, std::sin(t));
  std::string& line = writer_.lineStart();
  line += cosine;
  line += ' ';
  line += sine;
  line += ' ';
  appendNegatedReal(line, sine);
  line += ' ';
  line += cosine;
  line += ' ';
  appendPair(line, at.x, at.y);
  line += " Tm";
  writer_.lineEnd();
  appendPair(line, static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
  line += " Td (";
  if (infinity) {
    line += kSymbolInfinity;
  } else if (text.text.size() == 1) {
    // A letter alone is a word without capitals, which keeps its code.
    appendEscaped(line, text.text);
  } else {
    appendEscaped(line, inFontCodes(text.text));
  }
  line += ") Tj";
  writer_.lineEnd();
  if (object == TextObject::Own) writer_.line("ET");
}

void TextPainter::PDFtekenOpBoog(Point centre, double angle, std::int32_t radius, Alignment alignment,
                                 const PlacedText& text, TextObject object) {
  PDFtekstXY(PolairNaarXY(centre, radius, angle), angle - 90, alignment, text, object);
}

void TextPainter::PDFtekstRadiaal(double angle, std::int32_t radius, Alignment alignment,
                                  const PlacedText& text, TextObject object) {
  PDFtekstXY(PolairNaarXY({}, radius, angle), angle, alignment, text, object);
}

namespace {

std::int32_t arcLength(std::int32_t radius, double a1, double a2) {
  return nearest(std::abs(a2 - a1) * kPi / 180 * radius);
}

// The fitted size of text already in font codes, whose letters' widths add up to `units`.
std::int32_t fittedSize(std::int32_t arc, std::int32_t size, std::string_view text, std::int32_t units,
                        unsigned flags) {
  const auto length = static_cast<float>(text.size());
  const float width = widthAtSize(units, size);
  float needed = width;
  if ((flags & kArcMargins) != 0) {
    needed = (length + 2) * width / length;
  } else if ((flags & kArcHalfSlack) != 0) {
    needed = (length + 0.5F) * width / length;
  }
  if (needed <= static_cast<float>(arc)) return size;
  return std::max(static_cast<std::int32_t>(std::floor(static_cast<float>(arc * size) / needed)),
                  kSmallestSize);
}

}  // namespace

std::int32_t TextPainter::arcFittedSize(std::int32_t radius, double a1, double a2, std::int32_t size,
                                        std::string_view cp437, unsigned flags) {
  if (cp437.empty()) return size;
  const std::string codes = inFontCodes(cp437);
  return fittedSize(arcLength(radius, a1, a2), size, codes, widthUnits(codes), flags);
}

void TextPainter::PDFtekst(Point centre, std::int32_t radius, double a1, double a2, Alignment alignment,
                           std::int32_t size, std::string_view cp437, unsigned flags) {
  if (cp437.empty()) return;
  // The letters are placed one by one, so a capital is made while the whole word is at hand.
  const std::string codes = inFontCodes(cp437);
  const std::string_view text = codes;
  const std::int32_t arc = arcLength(radius, a1, a2);
  const bool margins = (flags & kArcMargins) != 0;
  const std::int32_t units = widthUnits(text);
  const std::int32_t fitted = fittedSize(arc, size, text, units, flags);
  const float width = widthAtSize(units, fitted);
  const ArcStart start = arcStart(alignment, fitted, arc, width, margins);
  double offset = start.offset;
  writer_.line("BT");
  for (const char c : text) {
    const std::string_view letter(&c, 1);
    // A letter alone is a word without capitals: its width is its code's.
    const float w = widthAtSize(helveticaWidth(static_cast<unsigned char>(c)), fitted);
    offset += w / 2;
    // On an arc without length every letter stands at its start.
    const double angle = arc == 0 ? a2 : a2 - offset / arc * (a2 - a1);
    PDFtekenOpBoog(centre, angle, radius, start.letters, {fitted, letter, nearest(w)},
                   TextObject::CallersOpen);
    offset += w / 2;
  }
  writer_.line("ET");
  lastArcSize_ = fitted;
}

}  // namespace tolbrix::web::pdf
