#include "web/pdf/painter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "web/pdf/pdf_numbers.h"

namespace tolbrix::web::pdf {
namespace {

constexpr double kLargestCurve = 80;  // half the span of one Bezier curve, in degrees
constexpr double kFourThirds = 1.3333333333333333;
constexpr double kQuarterTurn = 282.74333886;  // 90 times the stored pi

void appendPoint(std::string& line, Point p) {
  appendPair(line, p.x, p.y);
}

constexpr std::size_t kComponentValues = 256;

// A colour component as a fraction with four decimals; a chart sets colours often and there are
// only 256 of them, so each is written once.
const std::string& componentText(std::uint32_t component) {
  static const auto texts = [] {
    std::array<std::string, kComponentValues> all;
    for (std::size_t value = 0; value < kComponentValues; ++value)
      all[value] = fixedDecimals(static_cast<double>(value) / 255.0, 4);
    return all;
  }();
  return texts[component & 0xFF];
}

// Each component and a blank, then the operator.
void appendColour(std::string& line, Rgb colour, std::string_view op) {
  const auto bits = static_cast<std::uint32_t>(colour);
  for (const int shift : {16, 8, 0}) {
    line += componentText(bits >> shift);
    line += ' ';
  }
  line += op;
}

// The offset of a control point from its end point, at right angles to the radius.
Point handle(Point from, double k, double angleTimesPi) {
  return {from.x + nearest(k * std::cos(angleTimesPi / 180)),
          from.y + nearest(k * std::sin(angleTimesPi / 180))};
}

struct ArcCurve {
  Point p1, c1, c2, p2;
};

// The one curve from a1 to a2; an arc without span has handles of length 0.
ArcCurve arcCurve(Point centre, std::int32_t radius, double a1, double a2) {
  const double h = radians(std::abs(a1 - a2) / 2);
  const double k = h == 0 ? 0 : radius * (1 - std::cos(h)) * kFourThirds / std::sin(h);
  ArcCurve arc;
  arc.p1 = PolairNaarXY(centre, radius, a1);
  arc.p2 = PolairNaarXY(centre, radius, a2);
  arc.c1 = handle(arc.p1, k, kPi * a1 + kQuarterTurn);
  arc.c2 = handle(arc.p2, k, kPi * a2 - kQuarterTurn);
  return arc;
}

}  // namespace

Point PolairNaarXY(Point centre, std::int32_t radius, double angle) {
  const double t = radians(angle);
  return {centre.x + nearest(radius * std::cos(t)), centre.y + nearest(radius * std::sin(t))};
}

SegmentCorner PDFsegmentHoek(std::int32_t radius, std::int32_t offset) {
  const double d = std::sqrt(radius * 1.0 * radius + radius * 2.0 * offset);
  return {std::atan(std::abs(offset) / d) * 180 / kPi, d - radius};
}

void Painter::setLineFactor(float factor) {
  lineFactor_ = factor;
  lineWidth_.reset();
}

void Painter::startStream() {
  lineWidth_.reset();
  strokeColour_ = kNoColour;
  fillColour_ = kNoColour;
  current_.reset();
}

void Painter::PDFlijnDikte(std::int32_t width) {
  if (lineWidth_ == width) return;
  lineWidth_ = width;
  writer_.line(decimal7(static_cast<float>(width) * lineFactor_) + " w");
}

void Painter::PDFlijnKleur(Rgb colour) {
  if (colour == strokeColour_) return;
  strokeColour_ = colour;
  std::string& line = writer_.lineStart();
  appendColour(line, colour, "RG");
  writer_.lineEnd();
}

void Painter::PDFvulKleur(Rgb colour) {
  if (colour == fillColour_) return;
  fillColour_ = colour;
  std::string& line = writer_.lineStart();
  appendColour(line, colour, "rg");
  writer_.lineEnd();
}

void Painter::paint(const char* operators) {
  writer_.line(operators);
  current_.reset();
}

void Painter::PDFpadBegin(Point to, std::int32_t width, Rgb colour) {
  PDFlijnDikte(width);
  PDFlijnKleur(colour);
  pointLine({to}, " m");
  current_ = to;
}

void Painter::PDFlijnNaar(Point to) {
  pointLine({to}, " l");
  current_ = to;
}

void Painter::pointLine(std::initializer_list<Point> points, std::string_view op) {
  std::string& line = writer_.lineStart();
  for (const Point& p : points) {
    if (&p != points.begin()) line += ' ';
    appendPoint(line, p);
  }
  line += op;
  writer_.lineEnd();
}

void Painter::PDFpadEinde(Point at, Fill fill, Rgb fillColour) {
  if (current_ != at) PDFlijnNaar(at);
  if (fill == Fill::No) {
    paint("S");
    return;
  }
  const Rgb kept = fillColour_;
  PDFvulKleur(fillColour);
  paint(lineWidth_ == 0 ? "h f" : "b");
  PDFvulKleur(kept);
}

void Painter::curve(Point c1, Point c2, Point to) {
  pointLine({c1, c2, to}, " c");
  current_ = to;
}

void Painter::PDFboogNaar(Point centre, std::int32_t radius, double a1, double a2) {
  const double h = std::abs(a1 - a2) / 2;
  if (h > kLargestCurve) {
    const double middle = a1 + (a2 > a1 ? h : -h);
    PDFboogNaar(centre, radius, a1, middle);
    PDFboogNaar(centre, radius, middle, a2);
    return;
  }
  if (a1 >= a2) {
    const ArcCurve arc = arcCurve(centre, radius, a2, a1);
    curve(arc.c2, arc.c1, arc.p1);
  } else {
    const ArcCurve arc = arcCurve(centre, radius, a1, a2);
    curve(arc.c1, arc.c2, arc.p2);
  }
}

void Painter::PDFboogLijn(Point centre, std::int32_t radius, std::int32_t width, double a1, double a2) {
  const ArcCurve arc = arcCurve(centre, radius, a1, a2);
  PDFlijnDikte(width);
  pointLine({arc.p1}, " m");
  curve(arc.c1, arc.c2, arc.p2);
  paint("S");
}

// The piece ends without a line end, and a missing move leaves an empty line in its place:
// the form that radial lines have always had in our files.
void Painter::PDFlijnStuk(Point from, Point to, std::int32_t width) {
  PDFlijnDikte(width);
  std::string& line = writer_.lineStart();
  if (current_ != from) {
    appendPoint(line, from);
    line += " m";
  }
  line += kLineEnd;
  appendPoint(line, to);
  line += " l";
  writer_.textEnd();
  current_ = to;
}

void Painter::PDFstraalLijn(double angle, std::int32_t r1, std::int32_t r2, std::int32_t width) {
  PDFlijnStuk(PolairNaarXY({}, r1, angle), PolairNaarXY({}, r2, angle), width);
  writer_.text(kLineEnd);
  paint("S");
}

void Painter::PDFpadBeginPolair(double angle, std::int32_t radius, std::int32_t width, Rgb colour) {
  PDFpadBegin(PolairNaarXY({}, radius, angle), width, colour);
}

void Painter::PDFlijnNaarPolair(double angle, std::int32_t radius) {
  PDFlijnNaar(PolairNaarXY({}, radius, angle));
}

void Painter::PDFpadEindePolair(double angle, std::int32_t radius, Fill fill, Rgb fillColour) {
  PDFpadEinde(PolairNaarXY({}, radius, angle), fill, fillColour);
}

}  // namespace tolbrix::web::pdf
