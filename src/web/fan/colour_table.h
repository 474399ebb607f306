// The eighteen colours of a chart, in six triples of line, fill and text colour, read from a
// colour model's list of hexadecimal values.
#pragma once

#include <array>
#include <string_view>

#include "web/pdf/painter.h"

namespace tolbrix::web::fan {

// The colours by role; each triple is line, fill, text.
enum ColourRole : int {
  kFatherLine = 1,
  kFatherFill,
  kFatherText,
  kMotherLine,
  kMotherFill,
  kMotherText,
  kFrameLine,
  kFrameFill,
  kFrameText,
  kMarriageLine,
  kMarriageFill,
  kMarriageText,
  kBandLine,
  kBandFill,
  kBandText,  // read, and used nowhere
  kCentreLine,
  kCentreFill,
  kCentreText,
};

class ColourTable {
 public:
  // The list holds values such as "0,FFFFFF,0" separated by commas. A list that runs out before
  // the frame, the marriage or the centre triples gives those black lines, white fills and
  // black texts; one that runs out inside a group gives the rest of the group black.
  static ColourTable fromList(std::string_view list);
  pdf::Rgb operator[](ColourRole role) const { return colours_[role]; }

 private:
  std::array<pdf::Rgb, kCentreText + 1> colours_{};
};

}  // namespace tolbrix::web::fan
