// The ornaments that tie parents to each other and to their child: in the framed layout a side
// band inside each parent's inner edge, a bracket joining a couple across the gap between them,
// and a descent line down to the child's ring; in the plain layout only the descent line, when
// asked for. The angles of the mirrored corners are those that our charts have always had.
#include <cstdlib>

#include "web/fan/chart_state.h"
#include "web/pdf/pdf_numbers.h"

namespace tolbrix::web::fan {
namespace {

constexpr std::int32_t kFirstRingWithDescent = 3;

// How long a side band is along its lower and upper edge, in corner angles: slanted ends up to
// ring 7, square ends from ring 8 on.
double bandInnerLength(std::int32_t generation) {
  const std::int32_t length = 10 - generation;
  return length < 3 ? 2 : length;
}
double bandOuterLength(std::int32_t generation) {
  const std::int32_t length = 9 - generation;
  return length < 2 ? 2 : length;
}

}  // namespace

void FanChart::drawOrnaments(const Segment& s, const Corners& c, std::int32_t lineWidth) {
  const std::int32_t g = s.ring.generation;
  const bool alone = s.partner == 0 && !emptySegments_;
  if (!framed_) {
    descentLine(s, s.angles.middle, s.ring.inner, lineWidth);
    return;
  }
  const double inner = bandInnerLength(g), outer = bandOuterLength(g);
  if (s.father()) {
    sideBandAtStart(s, c, lineWidth, inner, outer);
    if (!alone) return;
    sideBandAtEnd(s, c, lineWidth, inner, outer);
    descentLine(s, s.angles.middle, s.ring.inner, lineWidth);
    return;
  }
  sideBandAtEnd(s, c, lineWidth, inner, outer);
  if (alone) {
    sideBandAtStart(s, c, lineWidth, inner, outer);
    descentLine(s, s.angles.middle, s.ring.inner, lineWidth);
    return;
  }
  marriageBracket(s, c);
  descentLine(s, (s.angles.start + s.previous.end) / 2, c.bracketRadius, 1);
}

void FanChart::sideBandAtStart(const Segment& s, const Corners& c, std::int32_t lineWidth, double bandInner,
                               double bandOuter) {
  const double d = c.atInner.angle, st = s.angles.start;
  const std::int32_t h = c.inner, r = s.ring.inner;
  painter_.PDFpadBeginPolair(st - bandInner * d, r + 2 * h, lineWidth, colours_[kBandLine]);
  painter_.PDFboogNaar({}, r + 2 * h, st - bandInner * d, st - d);
  cornerArc(h + r, st - d, std::abs(h), 180 + st, st - d);
  painter_.PDFboogNaar({}, r, st - d, st - bandOuter * d);
  fillPath(colours_[kBandFill]);
}

void FanChart::sideBandAtEnd(const Segment& s, const Corners& c, std::int32_t lineWidth, double bandInner,
                             double bandOuter) {
  const double d = c.atInner.angle, e = s.angles.end;
  const std::int32_t h = c.inner, r = s.ring.inner;
  painter_.PDFpadBeginPolair(e + bandInner * d, r + 2 * h, lineWidth, colours_[kBandLine]);
  painter_.PDFboogNaar({}, r + 2 * h, e + bandInner * d, e + d);
  cornerArc(h + r, e + d, std::abs(h), e - 180, e + d);
  painter_.PDFboogNaar({}, r, e + d, e + bandOuter * d);
  fillPath(colours_[kBandFill]);
}

// Three filled paths: the bracket under both partners, and a half band under each of them.
void FanChart::marriageBracket(const Segment& s, const Corners& c) {
  const double husbandEdge = s.previous.end, husbandMiddle = s.previous.middle;
  const double d = c.atInner.angle, d2 = c.atBracket.angle;
  const std::int32_t h = c.inner, k = c.bracket, r = s.ring.inner, r2 = c.bracketRadius;
  const std::int32_t stem = s.ring.outer - s.ring.inner + c.bracketRadius;
  const double st = s.angles.start, middle = s.angles.middle;

  double a = d + husbandEdge, b = husbandMiddle - d2, cc = d2 + middle, dd = st - d;
  painter_.PDFpadBeginPolair(husbandEdge, h + r, 1, colours_[kMarriageLine]);
  cornerArc(h + r, a, std::abs(h), a - 90, a - 180);
  painter_.PDFboogNaar({}, 2 * h + r, a, b);
  cornerArc(k + r2, b, std::abs(k), b, 180 + b);
  painter_.PDFboogNaar({}, r2, b, cc);
  cornerArc(k + r2, cc, std::abs(k), cc - 180, cc);
  painter_.PDFboogNaar({}, 2 * h + r, cc, dd);
  cornerArc(h + r, dd, std::abs(h), 180 + dd, 90 + dd);
  painter_.PDFlijnNaarPolair(st, stem);
  painter_.PDFboogNaar({}, stem, st, husbandEdge);
  fillPath(colours_[kMarriageFill]);

  a = d + husbandEdge;
  b = husbandMiddle - d2;
  painter_.PDFpadBeginPolair(a, r, 1, colours_[kBandLine]);
  cornerArc(h + r, a, std::abs(h), a, a - 180);
  painter_.PDFboogNaar({}, 2 * h + r, a, b);
  cornerArc(k + r2, b, std::abs(k), b, 90 + b);
  painter_.PDFlijnNaarPolair(husbandMiddle, r);
  painter_.PDFboogNaar({}, r, husbandMiddle, a);
  fillPath(colours_[kBandFill]);

  a = st - d;
  b = d2 + middle;
  painter_.PDFpadBeginPolair(a, r, 1, colours_[kBandLine]);
  cornerArc(h + r, a, std::abs(h), a, 180 + a);
  painter_.PDFboogNaar({}, 2 * h + r, a, b);
  cornerArc(k + r2, b, std::abs(k), b, b - 90);
  painter_.PDFlijnNaarPolair(middle, r);
  painter_.PDFboogNaar({}, r, middle, a);
  fillPath(colours_[kBandFill]);
}

// From the child's outer edge (a line width further out for a thick line) up to the parent.
void FanChart::descentLine(const Segment& s, double angle, std::int32_t to, std::int32_t lineWidth) {
  if (s.ring.generation < kFirstRingWithDescent || !option(kDescentLines)) return;
  const std::int32_t from = pdf::nearest(layout_.outer[static_cast<std::size_t>(s.ring.generation - 1)] +
                                         (lineWidth - 1) * static_cast<double>(painter_.lineFactor()));
  painter_.PDFstraalLijn(angle, from, to, lineWidth);
}

}  // namespace tolbrix::web::fan
