// Texts in a chart's content stream: one text at a point, turned and placed by an alignment
// code, and one line set letter by letter along an arc, each letter turned with the circle.
// The infinity sign alone is drawn from the Symbol font, half as large again. The painter
// remembers the Helvetica size last selected in the stream, so that it is selected once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "web/pdf/painter.h"
#include "web/pdf/pdf_writer.h"

namespace tolbrix::web::pdf {

// The units digit places the text along its baseline (1-3 starts at the point, 4-6 centred,
// 7-9 ends there) and across it (1, 4, 7 stands on the point; 2, 5, 8 centred; 3, 6, 9 hangs
// below); a tens digit of 1 or 2 moves a standing or hanging text one or two lines further.
using Alignment = std::int32_t;

enum class TextObject : bool { Own = false, CallersOpen = true };

// Flags of an arc text.
enum ArcTextFlag : unsigned {
  kArcMargins = 1,    // two characters of slack, and half the size kept free at the ends
  kArcHalfSlack = 2,  // half a character of slack
};

struct PlacedText {
  std::int32_t size = 0;
  std::string_view text;
  std::int32_t width = 0;  // rounded; read only for centred and end-aligned texts
};

// The escaped contents of a literal string: a backslash before "(", ")" and "\", and the middle
// dot shown as a point.
std::string pdfStringContents(std::string_view text);

class TextPainter {
 public:
  explicit TextPainter(PdfWriter& writer) : writer_(writer) {}

  // At the start of a content stream no font is selected.
  void startStream() { fontSize_.reset(); }

  void PDFtekstXY(Point at, double rotation, Alignment alignment, const PlacedText& text,
                  TextObject object = TextObject::Own);
  // The text at angle a on the circle of radius r, its baseline on the tangent.
  void PDFtekenOpBoog(Point centre, double angle, std::int32_t radius, Alignment alignment,
                      const PlacedText& text, TextObject object = TextObject::Own);
  // The text at angle a and radius r around the origin, running outward.
  void PDFtekstRadiaal(double angle, std::int32_t radius, Alignment alignment, const PlacedText& text,
                       TextObject object = TextObject::Own);
  // One line along the arc from a2 toward a1, made smaller until it fits; the size used is
  // lastArcSize() afterwards.
  void PDFtekst(Point centre, std::int32_t radius, double a1, double a2, Alignment alignment,
                std::int32_t size, std::string_view text, unsigned flags);

  // The size at which PDFtekst would write the text along that arc.
  static std::int32_t arcFittedSize(std::int32_t radius, double a1, double a2, std::int32_t size,
                                    std::string_view text, unsigned flags);

  std::int32_t lastArcSize() const { return lastArcSize_; }  // PDFTEKSTGROOTTE
  std::optional<std::int32_t> fontSize() const { return fontSize_; }

 private:
  PdfWriter& writer_;
  std::optional<std::int32_t> fontSize_;  // PDFHUIDIGEGROOTTE
  std::int32_t lastArcSize_ = 0;
};

}  // namespace tolbrix::web::pdf
