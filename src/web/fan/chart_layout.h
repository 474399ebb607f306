// The geometry that every sheet of a chart shares: the paper, the rings, the sheet box with its
// frame, and the angle that the fan spans. The chart is laid out in whole drawing units around
// the fan's centre, y upward; each sheet's content stream scales them to the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "web/pdf/painter.h"

namespace tolbrix::web::fan {

struct PaperSize {
  double width = 0, height = 0;  // landscape, in points
};
// "A5" to "A0"; nothing for any other code.
std::optional<PaperSize> paperSize(std::string_view code);

// Text sizes and distances of the layout, in drawing units.
inline constexpr std::int32_t kLetterSize = 100;    // LetterMaat
inline constexpr std::int32_t kMarriageSize = 60;   // HuwelijkMaat
inline constexpr std::int32_t kFramedLine = 150;    // KaderMaat
inline constexpr std::int32_t kReferenceSize = 70;  // VerwijsMaat
inline constexpr std::int32_t kNumberSize = 70;     // NummerMaat
inline constexpr std::int32_t kMargin = 500;        // Marge
inline constexpr std::int32_t kRoom = 300;          // Speling
inline constexpr double kGapBetweenPartners = 10;   // GatPaar, per cent of a segment
inline constexpr double kGapBetweenCouples = 10;    // GatTussen

struct ChartLayout {
  PaperSize paper;
  std::int32_t generationsPerSheet = 0;
  std::vector<std::int32_t> inner, outer;                 // BINNENSTRAAL, BUITENSTRAAL; index 1 is the centre
  std::int32_t radius = 0;                                // Straal, the outer edge of the last ring
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;  // the sheet box
  std::int32_t innerLeft = 0, innerRight = 0, innerTop = 0, innerBottom = 0;  // the frame
  double belowAngle = 0;  // Onderhoek: how far the fan reaches below the horizontal
  double fanAngle = 0;    // WaaierHoek

  static ChartLayout make(PaperSize paper, std::int32_t generationsPerSheet, bool framed);

  // A point of the drawing in points of the page, from its bottom left.
  pdf::Point pagePoint(pdf::Point drawing) const;
  // A length in drawing units as points on paper, by the narrower of the two scales.
  double pointsOf(double units) const;
  // The line that scales drawing units to points: "sx 0 0 sy 0 0 cm".
  std::string scaleLine() const;
};

}  // namespace tolbrix::web::fan
