// One segment of a ring: its rounded outline in the father's or mother's colours, the couple's
// ornaments, the marriage between the partners, the mark on its outer edge, the person's lines
// and the ancestor number.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "web/fan/chart_state.h"
#include "web/pdf/pdf_numbers.h"
#include "web/pdf/text_metrics.h"

namespace tolbrix::web::fan {
namespace {

constexpr std::int32_t kLargestRounding = 100;
constexpr std::int32_t kEndDotWidth = 5;
constexpr pdf::Alignment kCentred = 5, kCentredOnArc = 4, kPaddedReference = 24, kRadialStart = 2;
constexpr pdf::Alignment kNumberAtStart = 3, kNumberAtEnd = 9, kHangingCentred = 6;

// Where the marriage lines stand and how large they are, by layout and form; radii and sizes
// are factors of the bracket's corner radius in the framed layout and of the text size otherwise.
struct MarriageLine {
  double radius;
  double size;           // 0: the size that the line before used
  bool ownSize = false;  // the marriage text size, whatever the layout
};
struct MarriageForm {
  MarriageLine datePlace, date, place, sign;
};
constexpr MarriageForm kFramedOneLine{{0.9, 1.6}, {}, {}, {2.2, 0}};
constexpr MarriageForm kPlainOneLine{{-1.4, 1}, {}, {}, {-0.4, 0}};
constexpr MarriageForm kFramedSeparate{{}, {1.35, 0.8}, {0.65, 0.8}, {2, 0, true}};
constexpr MarriageForm kPlainSeparate{{}, {-1.75, 1}, {-2.65, 1}, {-0.95, 1}};
constexpr std::int32_t kFirstSeparateRing = 6;
constexpr double kSmallestReadableSign = 2;  // points on paper

}  // namespace

Corners FanChart::corners(const Segment& s) const {
  const Ring& r = s.ring;
  Corners c;
  const bool rounded = (s.father() ? option(kRoundFathers) : option(kRoundMothers)) || framed_;
  if (rounded) c.rounding = std::min(pdf::nearest(r.t * (r.inner + r.outer) / 2 / 4), kLargestRounding);
  if (framed_) {
    c.inner = pdf::nearest(-0.3 * c.rounding);
    c.outer = pdf::nearest(-0.5 * c.rounding);
    c.bracket = std::abs(pdf::nearest(0.75 * c.rounding));
  } else {
    c.inner = c.rounding;
    c.outer = -c.rounding;
    c.bracket = c.rounding;
  }
  c.bracketRadius = r.inner - 2 * std::abs(c.inner) - 2 * std::abs(c.bracket);
  c.atBracket = lastBracketCorner_;
  if (c.rounding != 0) {
    if (r.generation > 1) {
      c.atInner = pdf::PDFsegmentHoek(r.inner, c.inner);
      c.atBracket = pdf::PDFsegmentHoek(c.bracketRadius, c.bracket);
    } else {
      c.atBracket = {};
    }
    c.atOuter = pdf::PDFsegmentHoek(r.outer, c.outer);
  }
  return c;
}

void FanChart::drawSegment(const Segment& s) {
  const Corners c = corners(s);
  lastBracketCorner_ = c.atBracket;
  const std::int32_t lineWidth = s.father() && option(kBoldFathers) ? 2 : 1;
  if (s.ring.generation > 1 && s.drawn(emptySegments_)) {
    drawOutline(s, c, lineWidth);
    drawOrnaments(s, c, lineWidth);
    if (!s.father() && s.reference == 0) drawMarriage(s, c);
    drawOuterEdge(s);
  }
  drawTexts(s, c, lineWidth);
  if (s.person > 0 || emptySegments_) drawAncestorNumber(s, c);
}

void FanChart::drawOutline(const Segment& s, const Corners& c, std::int32_t lineWidth) {
  const Ring& r = s.ring;
  const double e = s.angles.end, st = s.angles.start;
  const double dOut = c.atOuter.angle, dIn = c.atInner.angle;
  painter_.PDFpadBeginPolair(e, pdf::nearest(r.outer + c.atOuter.beyond), lineWidth,
                             colours_[s.father() ? kFatherLine : kMotherLine]);
  if (c.outer != 0) cornerArc(r.outer + c.outer, e + dOut, std::abs(c.outer), e - 90, e + dOut);
  painter_.PDFboogNaar({}, r.outer, e + dOut, st - dOut);
  if (c.outer != 0) cornerArc(r.outer + c.outer, st - dOut, std::abs(c.outer), st - dOut, st + 90);
  painter_.PDFlijnNaarPolair(st, pdf::nearest(r.inner + c.atInner.beyond));
  if (c.inner != 0)
    cornerArc(r.inner + c.inner, st - dIn, std::abs(c.inner), st + 90,
              c.inner > 0 ? 180 + st - dIn : st - dIn);
  painter_.PDFboogNaar({}, r.inner, st - dIn, e + dIn);
  if (c.inner != 0)
    cornerArc(r.inner + c.inner, e + dIn, std::abs(c.inner), c.inner > 0 ? e + dIn - 180 : e + dIn, e - 90);
  fillPath(colours_[s.father() ? kFatherFill : kMotherFill]);
}

void FanChart::drawMarriage(const Segment& s, const Corners& c) {
  if (s.child <= 0 || s.person <= 0) return;
  const auto facts = family_.marriage(family_.parents(s.child));
  if (!facts) return;
  const MarriageTexts m = marriageTexts(*facts, texts_.signs, option(kPlaces));
  painter_.PDFvulKleur(colours_[kMarriageText]);
  const double middle = (s.angles.start + s.previous.end) / 2;
  const double f = framed_ || option(kDescentLines) ? 0.45 : 0.9;
  const double a1 = middle - f * s.ring.segmentAngle, a2 = middle + f * s.ring.segmentAngle;
  const bool separate = option(kPlaces) && s.ring.generation >= kFirstSeparateRing;
  const MarriageForm& form =
      framed_ ? (separate ? kFramedSeparate : kFramedOneLine) : (separate ? kPlainSeparate : kPlainOneLine);
  const std::int32_t unit = framed_ ? c.bracket : (separate ? kMarriageSize : kLetterSize);
  const auto radiusOf = [&](const MarriageLine& line) {
    return framed_ ? pdf::nearest(c.bracketRadius + line.radius * c.bracket)
                   : pdf::nearest(s.ring.inner + line.radius * unit);
  };
  const auto sizeOf = [&](const MarriageLine& line) {
    return line.ownSize     ? kMarriageSize
           : line.size == 0 ? text_.lastArcSize()
                            : pdf::nearest(line.size * unit);
  };
  const auto write = [&](const MarriageLine& line, double from, double to, const std::string& text) {
    text_.PDFtekst({}, radiusOf(line), from, to, kCentred, sizeOf(line), text, pdf::kArcHalfSlack);
  };
  // The sign spans the gap between the husband's segment and his wife's. An arc text reads from
  // its second angle toward its first, so the larger angle, the end of his segment, goes second:
  // a sign of several letters ("∞ church") then reads in order like the date above it. In the
  // narrow gaps of the deep rings it would shrink to a speck, and is then left out.
  const auto writeSign = [&](const MarriageLine& line) {
    const std::int32_t fitted = pdf::TextPainter::arcFittedSize(
        radiusOf(line), s.angles.start, s.previous.end, sizeOf(line), m.sign, pdf::kArcHalfSlack);
    if (layout_.pointsOf(fitted) < kSmallestReadableSign) return;
    write(line, s.angles.start, s.previous.end, m.sign);
  };
  if (separate) {
    write(form.date, a1, a2, m.date);
    write(form.place, a1, a2, m.place);
    writeSign(form.sign);
    return;
  }
  write(form.datePlace, a1, a2, trimmed(m.date + " " + m.place));
  writeSign(form.sign);
}

void FanChart::drawOuterEdge(const Segment& s) {
  if (!s.parents.any()) {
    if (s.person > 0 && option(kEndDots))
      painter_.PDFstraalLijn(s.angles.middle, s.ring.outer, s.ring.outer, kEndDotWidth);
    return;
  }
  if (s.newSheet > 0 && option(kContinuationLabels)) {
    painter_.PDFvulKleur(colours_[kFrameText]);
    const std::string label =
        texts_.continuationLabel + " " + std::to_string(s.newSheet + request_.sheetOffset);
    text_.PDFtekst({}, pdf::nearest(s.ring.outer + static_cast<double>(painter_.lineFactor()) / 2),
                   s.angles.end, s.angles.start, kCentredOnArc, kReferenceSize, label, 0);
  }
}

void FanChart::drawTexts(const Segment& s, const Corners& c, std::int32_t lineWidth) {
  if (s.ring.generation == 1) {
    painter_.PDFvulKleur(colours_[kCentreText]);
    drawCentreBlock(c);
    return;
  }
  painter_.PDFvulKleur(colours_[s.father() ? kFatherText : kMotherText]);
  if (s.reference == 0) {
    drawPersonLines(s);
    return;
  }
  const std::string label = texts_.referenceLabel + " " + pdf::PDFnummerTekst(s.reference);
  const std::int32_t radius = pdf::nearest(s.ring.inner + static_cast<double>(painter_.lineFactor()) / 2);
  if (emptySegments_) {
    text_.PDFtekst({}, radius, s.angles.end, s.angles.start, kPaddedReference, kReferenceSize,
                   " " + label + " ", 0);
    return;
  }
  painter_.PDFboogLijn({}, s.ring.inner, lineWidth, s.angles.end, s.angles.start);
  text_.PDFtekst({}, radius, s.angles.end, s.angles.start, kCentredOnArc, kReferenceSize, label, 0);
  drawAncestorNumber(s, c);
}

void FanChart::drawPersonLines(const Segment& s) {
  const Ring& r = s.ring;
  for (int i = 1; i <= 4; ++i) {
    const std::string& line = s.lines[static_cast<std::size_t>(i)];
    if (line.empty()) continue;
    if (!r.radial) {
      const std::int32_t size = pdf::nearest((r.outer - r.inner) / 6.0);
      text_.PDFtekst({}, pdf::nearest(r.outer - (i + 0.65) * size), s.angles.end, s.angles.start, kCentred,
                     size, line, pdf::kArcHalfSlack);
      continue;
    }
    const std::int32_t largest = pdf::nearest(r.t * r.inner / (r.lines + 1));
    const std::int32_t size =
        pdf::PDFfontGrootteFit(line, largest, static_cast<float>(r.outer - r.inner - kLetterSize), 0.0F);
    const std::int32_t width = pdf::nearest(pdf::PDFtekstBreedte(line, size));
    const double spread = (2.5 - i) * r.segmentAngle / (r.lines + 1);
    if (s.index <= r.segments / 2) {
      // The left half reads inward from the outer edge, so that its letters stand upright.
      text_.PDFtekstRadiaal(s.angles.middle - spread - 180, -pdf::nearest(r.outer - 0.5 * kLetterSize),
                            kRadialStart, {size, line, width});
    } else {
      text_.PDFtekstRadiaal(s.angles.middle + spread, pdf::nearest(r.inner + 0.5 * kLetterSize), kRadialStart,
                            {size, line, width});
    }
  }
}

void FanChart::drawAncestorNumber(const Segment& s, const Corners& c) {
  if (!option(kAncestorNumbers)) return;
  painter_.PDFvulKleur(colours_[kFrameText]);
  const std::string number = pdf::PDFnummerTekst(s.number);
  const Ring& r = s.ring;
  if (r.inner == 0) {
    text_.PDFtekenOpBoog({}, 90, 0, kHangingCentred,
                         {kNumberSize, number, pdf::nearest(pdf::PDFtekstBreedte(number, kNumberSize))});
    return;
  }
  const std::int32_t radius = framed_ ? pdf::nearest(r.inner - 2.25 * std::abs(c.inner)) : r.inner;
  const bool nearCouple = framed_ || option(kDescentLines);
  const Angles& a = s.angles;
  if (s.father()) {
    const double a1 = nearCouple ? a.middle + 0.05 * r.segmentAngle : a.end + 0.25 * r.segmentAngle;
    text_.PDFtekst({}, radius, a1, a.start, kNumberAtStart, kNumberSize, " " + number, 0);
  } else {
    const double a2 = nearCouple ? a.middle - 0.05 * r.segmentAngle : a.start - 0.25 * r.segmentAngle;
    text_.PDFtekst({}, radius, a.end, a2, kNumberAtEnd, kNumberSize, number + " ", 0);
  }
}

void FanChart::cornerArc(std::int32_t centreRadius, double centreAngle, std::int32_t radius, double a1,
                         double a2) {
  painter_.PDFboogNaar(pdf::PolairNaarXY({}, centreRadius, centreAngle), radius, a1, a2);
}

void FanChart::fillPath(pdf::Rgb colour) {
  painter_.PDFpadEinde(painter_.currentPoint().value_or(pdf::Point{}), pdf::Fill::Yes, colour);
}

}  // namespace tolbrix::web::fan
