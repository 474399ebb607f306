// The option bits of the fan chart, kept in the setting PDFOPTIES, and the set a new
// installation starts with.
#pragma once

#include <cstdint>

namespace tolbrix::base::fan {

enum ChartOption : std::uint32_t {
  kBoldFathers = 0x1,         // fathers outlined twice as thick
  kSheetLabel = 0x2,          // "Sheet n" at the top right
  kPlaces = 0x4,              // places, and marriages in separate lines from ring 6 on
  kContinuationLabels = 0x8,  // a label outside a segment whose line goes on elsewhere
  kAncestorNumbers = 0x10,    // numbers along the inner edges
  kEndDots = 0x20,            // a dot where a line of descent ends
  kSurnameTitle = 0x40,       // the title is the surname alone; the centre lists the siblings
  kNamesOnTwoLines = 0x80,    // given names and surname on lines of their own
  kGivenNamesFirst = 0x100,   // "Jan Berg" rather than "Berg, Jan"
  kRoundFathers = 0x200,      // rounded corners for fathers
  kRoundMothers = 0x400,      // rounded corners for mothers
  kFooter = 0x800,            // the footer at the bottom left
  kProductLabel = 0x1000,     // the product's name at the bottom right
  kEmptySegments = 0x2000,    // segments also where no ancestor is known
  kDescentLines = 0x4000,     // lines from child to parents
  kFramed = 0x8000,           // the framed layout
};

inline constexpr std::uint16_t kDefaultOptions =
    kSheetLabel | kPlaces | kContinuationLabels | kAncestorNumbers | kSurnameTitle | kNamesOnTwoLines |
    kGivenNamesFirst | kRoundFathers | kRoundMothers | kProductLabel | kEmptySegments | kFramed;
static_assert(kDefaultOptions == 0xB7DE);

}  // namespace tolbrix::base::fan
