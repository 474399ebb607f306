// The ancestor report's door to the fan chart: it draws the chart of the open genealogy into the
// output file that the report has opened, with a progress window on the screen.
#pragma once

#include <cstdint>
#include <string>

#include "web/fan/chart_request.h"

namespace tolbrix::web::fan {

// The chart title, which the reports print too; the chart sets it.
inline std::string RAPPORTTITEL;

// Texts of the language files that the chart reads.
inline constexpr int kColourListTexts = 3300;  // 3300 + model: the model's colours
inline constexpr int kColourNameTexts = 240;   // 240 + model: its name, for the report's choice
inline constexpr int kColourModels = 8;
inline constexpr int kDefaultColourModel = 3;

// On return the file holds the whole chart and is still open, or it is closed and fileNumber
// is 0: the user stopped the chart, or a write or a work file failed; the caller then removes
// the file. The footer comes back as printed: its expression evaluated, its codes removed.
void PDFkwartierstaat(int& fileNumber, std::string& paper, RecordNumber root, std::uint64_t number,
                      std::int32_t generationsPerSheet, std::int32_t generations, std::int32_t model,
                      std::int32_t options, std::int32_t sheetOffset, std::string& footer,
                      std::string& background);

// The footer as an expression of the report language on the buffered records; prose that does
// not compile is taken as it stands.
std::string VoettekstEvalueren(const std::string& footer);

}  // namespace tolbrix::web::fan
