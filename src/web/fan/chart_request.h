// What a fan chart is asked to draw: the root, the sheets' depth, the colour model and the
// options that the ancestor report offers, with the texts that the chart prints.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::web::fan {

using RecordNumber = std::int32_t;

// The option bits of the chart (the setting PDFOPTIES).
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

struct ChartRequest {
  std::string paper = "A4";              // "A5" to "A0"
  RecordNumber root = 0;                 // the person at the centre of sheet 1
  std::uint64_t number = 1;              // the root's ancestor number
  std::int32_t generationsPerSheet = 6;  // 4 to 10, the centre included
  std::int32_t generations = 60;         // in all, the root's included
  std::uint32_t options = 0;
  std::int32_t sheetOffset = 0;  // added to every sheet number printed
  std::string title;             // RAPPORTTITEL, code page 437; empty for a protected root
  std::string footer;            // already evaluated
  std::string background;        // a background object file, or ""
  bool collapseRepeats = true;   // VERLIESKEUZE 1: a person met again refers to the first
};

inline bool has(std::uint32_t options, ChartOption option) {
  return (options & option) != 0;
}

}  // namespace tolbrix::web::fan
