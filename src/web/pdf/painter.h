// The drawing primitives of a chart's content streams: line width and colours, paths of lines
// and arcs, and the geometry that the layout needs. The painter remembers the state that it last
// wrote, so that an operator repeating it is left out; that state carries over from segment to
// segment, and the chart resets it at each sheet and ring.
//
// Coordinates are whole drawing units, y upward; angles are degrees anticlockwise from the
// positive x axis. Computed coordinates are rounded with halves to the even neighbour.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "web/pdf/pdf_writer.h"

namespace tolbrix::web::pdf {

// 0xRRGGBB; kNoColour stands for none written yet.
using Rgb = std::int32_t;
inline constexpr Rgb kNoColour = -1;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

struct Point {
  std::int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

enum class Fill : bool { No = false, Yes = true };

// Where an edge, at distance h beside a radius, meets the circle of radius r + h.
struct SegmentCorner {
  double angle = 0;   // Hoek: at the centre, in degrees
  double beyond = 0;  // Rest: how far beyond radius r
};

Point PolairNaarXY(Point centre, std::int32_t radius, double angle);
SegmentCorner PDFsegmentHoek(std::int32_t radius, std::int32_t offset);

class Painter {
 public:
  explicit Painter(PdfWriter& writer) : writer_(writer) {}

  // The factor by which line widths are multiplied; setting it forgets the width last written.
  void setLineFactor(float factor);  // PDFLIJNFACTOR
  float lineFactor() const { return lineFactor_; }
  // At the start of a content stream nothing has been written yet.
  void startStream();

  void PDFlijnDikte(std::int32_t width);
  void PDFlijnKleur(Rgb colour);
  void PDFvulKleur(Rgb colour);
  std::optional<std::int32_t> lineWidth() const { return lineWidth_; }
  Rgb fillColour() const { return fillColour_; }

  void PDFpadBegin(Point to, std::int32_t width, Rgb colour);
  void PDFlijnNaar(Point to);
  // Ends the path at the point, stroked, or filled with the colour and outlined when the line
  // width is not 0. Painting leaves no current point.
  void PDFpadEinde(Point at, Fill fill, Rgb fillColour);
  // Appends the arc from a1 to a2, either way round, as curves of at most 160 degrees.
  void PDFboogNaar(Point centre, std::int32_t radius, double a1, double a2);
  // Strokes one arc from a1 up to a2 (at most 160 degrees) on its own.
  void PDFboogLijn(Point centre, std::int32_t radius, std::int32_t width, double a1, double a2);
  // Adds a straight piece to the path, moving to its start unless the path stands there.
  void PDFlijnStuk(Point from, Point to, std::int32_t width);
  // Strokes the radial line at angle a from radius r1 to r2 around the origin.
  void PDFstraalLijn(double angle, std::int32_t r1, std::int32_t r2, std::int32_t width);

  void PDFpadBeginPolair(double angle, std::int32_t radius, std::int32_t width, Rgb colour);
  void PDFlijnNaarPolair(double angle, std::int32_t radius);
  void PDFpadEindePolair(double angle, std::int32_t radius, Fill fill, Rgb fillColour);

  // The current point: the end of the last move, line or curve of an unpainted path.
  std::optional<Point> currentPoint() const { return current_; }

 private:
  void curve(Point c1, Point c2, Point to);
  // One line of the points, a blank between them, and the operator.
  void pointLine(std::initializer_list<Point> points, std::string_view op);
  void paint(const char* operators);

  PdfWriter& writer_;
  float lineFactor_ = 10;                  // PDFLIJNFACTOR
  std::optional<std::int32_t> lineWidth_;  // PDFHUIDIGEDIKTE
  Rgb strokeColour_ = kNoColour;           // PDFHUIDIGELIJNKLEUR
  Rgb fillColour_ = kNoColour;             // PDFHUIDIGEVULKLEUR
  std::optional<Point> current_;           // PDFHUIDIGX, PDFHUIDIGY
};

}  // namespace tolbrix::web::pdf
