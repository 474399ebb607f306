// The descendant report, jobs 8 (descendants along a line) and 9 (all descendants) of the print
// module: a dialog of report choices, the destination menu, the build of the descendant tree
// and the run of the chosen output form. Which lines the dialog shows is worked out apart from
// the screens, and so is what the running report tells the output programs about a person.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/descendants/descendant_runs.h"
#include "reports/descendants/descendant_tree.h"

namespace tolbrix::reports::descendants {

// PARUITVOERVORM.
enum class DescendantForm : std::int32_t { BlockChart = 1, Program = 2, List = 3 };

// The item codes of the dialog's lines; None is a line that opens nothing.
enum class DescendantItem : std::int32_t {
  None = 0,
  Form = 1,
  File = 2,
  Partners = 3,
  Line = 4,
  Direction = 5,
  Order = 6,
  Selection = 7,
  Generations = 10,
  Numbering = 11,
  Language = 12,
};

struct DescendantSituation {
  DescendantJob job = DescendantJob::All;
  bool selectionNarrower = false;  // the current sort index lists fewer persons than the table
  bool orderedSelection = false;   // the current sort index carries a selection text
  std::vector<DescendantForm> formsBuilt;
};

// The settings the dialog shows and changes.
struct DescendantSettings {
  DescendantForm form = DescendantForm::Program;
  std::int32_t numbering = 3, order = 2, direction = 1, partners = 1, generations = 60;
  std::int32_t selection = 1, line = 1;
  std::string fileDescription;
  std::string outputLanguage;
};

struct DescendantLine {
  DescendantItem item = DescendantItem::None;
  std::string label;  // "" for a continuation or a separator
  std::string value;
};

// Puts settings that the situation does not allow back to what it does allow.
void settleSettings(DescendantSettings& settings, const DescendantSituation& situation);

// The lines of the dialog, in order, before the closing line.
std::vector<DescendantLine> dialogLines(const DescendantSettings& settings,
                                        const DescendantSituation& situation);

// A catalogue description cut into dialog values of at most 40 characters, at blanks where it can.
std::vector<std::string> wrappedDescription(const std::string& description);

// The report while it runs, for what output programs ask about a person.
struct RunningReport {
  DescendantJob job = DescendantJob::All;
  RecordNumber root = 0;
  const DescendantTree* tree = nullptr;
};
const RunningReport* runningDescendantReport();

// The print module's entry for jobs 8 and 9.
void Parenteel();

}  // namespace tolbrix::reports::descendants
