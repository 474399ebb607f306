// The centre of a sheet: the name line and the birth-and-death line of the sheet's root, and on
// the first sheet, when asked, those of the root's brothers and sisters too. The framed layout
// puts them in a box with rounded upper corners, flaring feet and brackets at its sides.
#include <cstdlib>

#include "web/fan/chart_state.h"
#include "web/pdf/pdf_numbers.h"
#include "web/pdf/text_metrics.h"

namespace tolbrix::web::fan {
namespace {

constexpr std::int32_t kBoxDrop = 100;          // the box's top lies this far below the second ring's middle
constexpr std::int32_t kPlainLineWidth = 1500;  // the widest a line may be in the plain layout
constexpr pdf::Alignment kHangingCentred = 6;

}  // namespace

// The root alone, or with the siblings: every person whose parents are exactly the root's.
// A root without parents stands alone, since "no parents" would make every parentless person
// a sibling.
std::vector<RecordNumber> FanChart::centrePersons() const {
  const RecordNumber root = sheetRecord_.root;
  if (sheet_ > 1 || !option(kSurnameTitle)) return {root};
  const Parents parents = family_.parents(root);
  if (!parents.any()) return {root};
  std::vector<RecordNumber> children = family_.children(parents);
  return children.empty() ? std::vector<RecordNumber>{root} : children;
}

PersonLines FanChart::centreLines(RecordNumber person) const {
  return personLines(family_.person(person), texts_.signs, {true, option(kPlaces), option(kGivenNamesFirst)});
}

void FanChart::drawCentreBlock(const Corners& c) {
  const std::vector<RecordNumber> persons = centrePersons();
  const auto count = static_cast<std::int32_t>(persons.size());
  if (!framed_) {
    std::int32_t lineHeight = kLetterSize;
    if ((2 * count + 3) * -lineHeight < layout_.innerBottom)
      lineHeight = pdf::nearest(-static_cast<double>(layout_.innerBottom) / (2 * count + 3));
    for (std::int32_t i = 1; i <= count; ++i) {
      const PersonLines lines = centreLines(persons[static_cast<std::size_t>(i - 1)]);
      for (const int line : {2, 3}) {
        const std::string& text = lines[static_cast<std::size_t>(line)];
        const std::int32_t size = pdf::PDFfontGrootteFit(text, lineHeight, kPlainLineWidth, 0.0F);
        const std::int32_t width = pdf::nearest(pdf::PDFtekstBreedte(text, size));
        text_.PDFtekenOpBoog({}, 90, (2 * i + line - 2) * -lineHeight, kHangingCentred, {size, text, width});
      }
    }
    return;
  }
  const std::int32_t middle = pdf::nearest((layout_.inner[2] + layout_.outer[2]) / 2.0);
  const pdf::Point corner = pdf::PolairNaarXY({0, -kBoxDrop}, middle, -layout_.belowAngle);
  std::int32_t lineHeight = kFramedLine;
  if ((2 * count + 4) * lineHeight > corner.y - layout_.innerBottom)
    lineHeight = pdf::nearest(static_cast<double>(corner.y - layout_.innerBottom) / (2 * count + 4));
  const std::int32_t bottom = corner.y - (2 * count + 1) * lineHeight;
  const std::int32_t h = c.inner;
  drawCentreFrame(corner, bottom, h);
  const auto room = static_cast<float>(2 * corner.x + 2 * h);
  for (std::int32_t i = 1; i <= count; ++i) {
    const PersonLines lines = centreLines(persons[static_cast<std::size_t>(i - 1)]);
    const std::int32_t nameSize = pdf::PDFfontGrootteFit(lines[2], lineHeight, room, 1.0F);
    const std::int32_t dateSize = pdf::PDFfontGrootteFit(lines[3], pdf::nearest(0.75 * nameSize), room, 1.0F);
    const struct {
      const std::string& text;
      double lines;
      std::int32_t size;
    } rows[] = {{lines[2], 2 * i - 1.5, nameSize}, {lines[3], 2 * i - 0.25, dateSize}};
    for (const auto& row : rows) {
      const std::int32_t y = pdf::nearest(corner.y - std::abs(row.lines * lineHeight));
      const std::int32_t width = pdf::nearest(pdf::PDFtekstBreedte(row.text, row.size));
      text_.PDFtekstXY({0, y}, 0, kHangingCentred, {row.size, row.text, width});
    }
  }
}

// The box, its feet and its brackets; with a negative corner radius h the upper corners round
// inward and the lower ones turn outward into small feet.
void FanChart::drawCentreFrame(pdf::Point corner, std::int32_t bottom, std::int32_t h) {
  const std::int32_t x = corner.x, y = corner.y, r = std::abs(h);
  const pdf::Rgb boxLine = colours_[kCentreLine], boxFill = colours_[kCentreFill];
  const pdf::Rgb footLine = colours_[kBandLine], footFill = colours_[kBandFill];

  painter_.PDFpadBegin({x, y + h}, 1, boxLine);
  painter_.PDFboogNaar({x + h, y + h}, r, 0, 90);
  painter_.PDFlijnNaar({-x - h, y});
  painter_.PDFboogNaar({-x - h, y + h}, r, 90, 180);
  painter_.PDFlijnNaar({-x, bottom + h});
  painter_.PDFboogNaar({-x - h, bottom + h}, r, 180, 90);
  painter_.PDFlijnNaar({x + h, bottom});
  painter_.PDFboogNaar({x + h, bottom + h}, r, 90, 0);
  fillPath(boxFill);

  std::int32_t foot = 12 * h + x;
  painter_.PDFpadBegin({foot, 3 * h + bottom}, 1, footLine);
  painter_.PDFboogNaar({foot - h, 3 * h + bottom}, r, 180, 90);
  painter_.PDFlijnNaar({h + x, 2 * h + bottom});
  painter_.PDFboogNaar({h + x, h + bottom}, r, -90, 90);
  painter_.PDFlijnNaar({foot, bottom});
  fillPath(footFill);

  painter_.PDFpadBegin({x - 6 * h, 10 * h + y}, 1, boxLine);
  painter_.PDFlijnNaar({x - 9 * h, 4 * h + y});
  painter_.PDFlijnNaar({x, 4 * h + y});
  painter_.PDFlijnNaar({x, h + bottom});
  painter_.PDFboogNaar({h + x, h + bottom}, r, 0, -90);
  painter_.PDFlijnNaar({foot - h, 2 * h + bottom});
  painter_.PDFboogNaar({foot - h, 3 * h + bottom}, r, 90, 270);
  painter_.PDFlijnNaar({x - 9 * h, 4 * h + bottom});
  painter_.PDFlijnNaar({x - 6 * h, -2 * h + bottom});
  fillPath(boxFill);

  foot = -x - 12 * h;
  painter_.PDFpadBegin({foot, 3 * h + bottom}, 1, footLine);
  painter_.PDFboogNaar({h + foot, 3 * h + bottom}, r, 0, 90);
  painter_.PDFlijnNaar({-x - h, 2 * h + bottom});
  painter_.PDFboogNaar({-x - h, h + bottom}, r, 270, 90);
  painter_.PDFlijnNaar({foot, bottom});
  fillPath(footFill);

  painter_.PDFpadBegin({-x + 6 * h, 10 * h + y}, 1, boxLine);
  painter_.PDFlijnNaar({-x + 9 * h, 4 * h + y});
  painter_.PDFlijnNaar({-x, 4 * h + y});
  painter_.PDFlijnNaar({-x, h + bottom});
  painter_.PDFboogNaar({-x - h, h + bottom}, r, 180, 270);
  painter_.PDFlijnNaar({h + foot, 2 * h + bottom});
  painter_.PDFboogNaar({h + foot, 3 * h + bottom}, r, 90, -90);
  painter_.PDFlijnNaar({-x + 9 * h, 4 * h + bottom});
  painter_.PDFlijnNaar({-x + 6 * h, -2 * h + bottom});
  fillPath(boxFill);
}

}  // namespace tolbrix::web::fan
