// What a fan chart is asked to draw: the root, the sheets' depth, the colour model and the
// options that the ancestor report offers, with the texts that the chart prints.
#pragma once

#include <cstdint>
#include <string>

#include "base/io/fan_chart_options.h"

namespace tolbrix::web::fan {

using RecordNumber = std::int32_t;

// The option bits of the chart (the setting PDFOPTIES).
using ChartOption = base::fan::ChartOption;
using enum base::fan::ChartOption;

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
