#include <algorithm>
#include <cstdlib>

#include "reports/ancestors/ancestor_report.h"
#include "reports/report_screens.h"
#include "texts/tq_print.h"

namespace tolbrix::reports {
namespace {

constexpr int kFileLabels = txt::kBlockChartFileLabel - 1;  // + the form

std::string valueText(int base, std::int32_t value) {
  return text(base + value);
}

bool isForm(const AncestorSettings& s, OutputForm form) {
  return s.form == form;
}

}  // namespace

bool formOffered(OutputForm form, const DialogSituation& situation) {
  if (form == OutputForm::FanChart && situation.job != AncestorJob::Pedigree) return false;
  return std::find(situation.formsBuilt.begin(), situation.formsBuilt.end(), form) !=
         situation.formsBuilt.end();
}

OutputForm lastFormOnMenu(const DialogSituation& situation) {
  return formOffered(OutputForm::FanChart, situation) ? OutputForm::FanChart : OutputForm::List;
}

void settleSettings(AncestorSettings& s, const DialogSituation& situation) {
  // A fan chart that the job does not draw becomes the output program, else the first form built.
  if (s.form == OutputForm::FanChart && formOffered(OutputForm::Program, situation) &&
      !formOffered(s.form, situation))
    s.form = OutputForm::Program;
  if (!formOffered(s.form, situation)) {
    for (const OutputForm form : situation.formsBuilt) {
      if (!formOffered(form, situation)) continue;
      s.form = form;
      break;
    }
  }
  if (!situation.selectionNarrower || s.personsFollowed < 1 || s.personsFollowed > 2) s.personsFollowed = 1;
  if (s.numbering != 3 && s.numbering != 4 && !isForm(s, OutputForm::FanChart)) s.startNumber = 1;
  if (situation.orderedSelection) s.order = 1;
  if (!isForm(s, OutputForm::Program) && !isForm(s, OutputForm::List)) s.order = 1;
  s.generations = std::clamp(s.generations, 1, kMostGenerationsTyped);
}

std::vector<DialogLine> dialogLines(const AncestorSettings& s, const DialogSituation& situation) {
  using enum AncestorOption;
  const bool line = situation.job == AncestorJob::Line;
  const std::int32_t form = static_cast<std::int32_t>(s.form);
  std::vector<DialogLine> lines;
  auto add = [&lines](AncestorOption option, int label, std::string value) {
    if (text(label).empty()) return;
    lines.push_back({option, text(label), std::move(value)});
  };
  add(Form, txt::kOutputFormLabel, valueText(txt::kOutputFormLabel, form));
  add(File, kFileLabels + form, s.fileDescription);
  if (isForm(s, OutputForm::FanChart))
    lines.push_back(
        {ColourModel, text(txt::kColourModelLabel), valueText(txt::kColourModelLabel, s.colourModel)});
  if (!lines.empty() && !lines.back().label.empty()) lines.push_back({});
  if (situation.selectionNarrower)
    add(PersonsFollowed, txt::kPersonsFollowedLabel,
        valueText(txt::kPersonsFollowedLabel, s.personsFollowed));
  if (line) add(Repeats, txt::kLineChoiceLabel, valueText(txt::kLineChoiceLabel, s.line));
  if (line && isForm(s, OutputForm::Program))
    add(Direction, txt::kLineDirectionLabel, valueText(txt::kLineDirectionLabel, s.direction));
  if (!line) add(Repeats, txt::kRepeatedAncestorsLabel, valueText(txt::kRepeatedAncestorsLabel, s.repeats));
  add(Generations, txt::kGenerationsLabel, std::to_string(s.generations));
  if (!isForm(s, OutputForm::FanChart))
    add(Numbering, txt::kNumberingLabel, valueText(txt::kNumberingLabel, s.numbering));
  if (s.numbering == 3 || s.numbering == 4 || isForm(s, OutputForm::FanChart))
    add(StartNumber, txt::kStartNumberLabel, std::to_string(s.startNumber));
  if (isForm(s, OutputForm::Program) || isForm(s, OutputForm::List))
    add(Order, txt::kOrderLabel, valueText(txt::kOrderLabel, s.order));
  if (isForm(s, OutputForm::Program)) add(Language, txt::kOutputLanguageLabel, s.outputLanguage);
  return lines;
}

std::int32_t sheetOffset(const std::string& typed) {
  return std::max(std::atoi(typed.c_str()) - 1, 0);
}

}  // namespace tolbrix::reports
