// The ancestor report of one person, jobs 6 (the ancestor line) and 7 (the pedigree) of the
// print module: an option dialog, the destination menu and the output in the chosen form. The
// pure parts (which lines the dialog shows, the fan chart's questions) are apart from the
// screens so that they can be tested without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolbrix::reports {

enum class AncestorJob : std::int32_t { Line = 6, Pedigree = 7 };

// KWUITVOERVORM.
enum class OutputForm : std::int32_t { BlockChart = 1, Program = 2, List = 3, FanChart = 4 };

// The option numbers of the dialog's lines; 0 is a line that opens nothing.
enum class AncestorOption : std::int32_t {
  None = 0,
  Form = 1,
  File = 2,
  Repeats = 3,  // the line choice in job 6, the repeated ancestors in job 7
  Generations = 4,
  Numbering = 5,
  StartNumber = 6,
  Order = 7,
  Language = 8,
  Direction = 9,
  PersonsFollowed = 10,
  ColourModel = 240,
};

// What the dialog's lines depend on beyond the settings.
struct DialogSituation {
  AncestorJob job = AncestorJob::Pedigree;
  bool selectionNarrower = false;  // the current sort index lists fewer persons than the table
  bool orderedSelection = false;   // the current sort index carries a selection text
  std::vector<OutputForm> formsBuilt;
};

struct DialogLine {
  AncestorOption option = AncestorOption::None;
  std::string label;  // "" for a continuation or a separator
  std::string value;
};

// The settings that the dialog shows and changes, with the job's own values.
struct AncestorSettings {
  OutputForm form = OutputForm::FanChart;
  std::int32_t numbering = 3, order = 1, repeats = 1, line = 1, direction = 1;
  std::int32_t generations = 60, personsFollowed = 1, colourModel = 3;
  std::uint64_t startNumber = 1;
  std::string fileDescription;
  std::string outputLanguage;
};

// Whether a form may be chosen in the job as things stand.
bool formOffered(OutputForm form, const DialogSituation& situation);

// The form menu lists the forms in their order; this is the last one it lists.
OutputForm lastFormOnMenu(const DialogSituation& situation);

// Puts settings that the situation does not allow back to what it does allow, as the dialog
// does before it is drawn.
void settleSettings(AncestorSettings& settings, const DialogSituation& situation);

// The lines of the dialog, in order, before the closing line.
std::vector<DialogLine> dialogLines(const AncestorSettings& settings, const DialogSituation& situation);

// The first sheet number that the user typed, as the offset the chart adds: 0 for 1 or less.
std::int32_t sheetOffset(const std::string& typed);

// The print module's entry for jobs 6 and 7.
void Kwartierstaat();

}  // namespace tolbrix::reports
