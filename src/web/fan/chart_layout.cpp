#include "web/fan/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "web/pdf/pdf_numbers.h"

namespace tolbrix::web::fan {
namespace {

struct Paper {
  std::string_view code;
  PaperSize size;
};
// The ISO sizes in points, each the shortest decimal of its double, as the page objects show them.
constexpr Paper kPapers[] = {
    {"A5", {595.275590551181, 420.94488188976374}}, {"A4", {841.8897637795275, 595.275590551181}},
    {"A3", {1190.551181102362, 841.8897637795275}}, {"A2", {1683.779527559055, 1190.551181102362}},
    {"A1", {2381.102362204724, 1683.779527559055}}, {"A0", {3367.55905511811, 2381.102362204724}},
};

constexpr std::int32_t kFirstRing = 1000;
constexpr std::int32_t kRingGapFramed = 300, kRingGapPlain = 200;

// The step from one ring's outer edge to the next: narrower up to ring 5, whose names still run
// along the arcs, and deep from ring 6 on, where they run along the radius.
std::int32_t widthChange(std::int32_t generation) {
  switch (generation) {
    case 5:
      return 600;
    case 6:
      return 200;
    default:
      return -100;
  }
}

}  // namespace

std::optional<PaperSize> paperSize(std::string_view code) {
  for (const Paper& paper : kPapers)
    if (paper.code == code) return paper.size;
  return std::nullopt;
}

ChartLayout ChartLayout::make(PaperSize paper, std::int32_t generationsPerSheet, bool framed) {
  ChartLayout layout;
  layout.paper = paper;
  layout.generationsPerSheet = generationsPerSheet;
  const std::int32_t gap = framed ? kRingGapFramed : kRingGapPlain;
  const auto rings = static_cast<std::size_t>(generationsPerSheet) + 1;
  layout.inner.assign(rings, 0);
  layout.outer.assign(rings, 0);
  layout.outer[1] = kFirstRing - gap;
  std::int32_t step = kFirstRing;
  for (std::int32_t g = 2; g <= generationsPerSheet; ++g) {
    const auto i = static_cast<std::size_t>(g);
    layout.inner[i] = layout.outer[i - 1] + gap;
    layout.outer[i] = layout.outer[i - 1] + step;
    step += widthChange(g);
  }
  layout.radius = layout.outer[static_cast<std::size_t>(generationsPerSheet)];
  layout.right = layout.radius + kRoom + kMargin;
  layout.left = -layout.right;
  layout.top = layout.right;
  layout.bottom = pdf::nearest(layout.top - (layout.right - layout.left) * paper.height / paper.width);
  layout.innerLeft = layout.left + kMargin;
  layout.innerRight = layout.right - kMargin;
  layout.innerTop = layout.top - kMargin;
  layout.innerBottom = layout.bottom + kMargin;
  layout.belowAngle =
      std::atan(static_cast<double>(std::abs(layout.innerBottom) - kRoom) / layout.radius) * 180 / pdf::kPi;
  layout.fanAngle = 180 + 2 * layout.belowAngle;
  return layout;
}

pdf::Point ChartLayout::pagePoint(pdf::Point drawing) const {
  return {pdf::nearest(static_cast<double>(drawing.x - left) / (right - left) * paper.width),
          pdf::nearest(static_cast<double>(drawing.y - bottom) / (top - bottom) * paper.height)};
}

double ChartLayout::pointsOf(double units) const {
  return units * std::min(paper.width / (right - left), paper.height / (top - bottom));
}

std::string ChartLayout::scaleLine() const {
  return pdf::fixedDecimals(paper.width / (right - left), 6) + " 0 0 " +
         pdf::fixedDecimals(paper.height / (top - bottom), 6) + " 0 0 cm";
}

}  // namespace tolbrix::web::fan
