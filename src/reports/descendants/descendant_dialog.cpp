#include <algorithm>
#include <cstdlib>

#include "reports/descendants/descendant_report.h"
#include "reports/report_screens.h"
#include "texts/tq_print.h"

namespace tolbrix::reports::descendants {
namespace {

constexpr std::size_t kValueWidth = 40;
constexpr int kFileLabels = txt::kDescendantChartFileLabel - 1;  // + the form

std::string valueText(int label, std::int32_t value) {
  return text(label + value);
}

std::int32_t within(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value < low || value > high ? low : value;
}

}  // namespace

void settleSettings(DescendantSettings& s, const DescendantSituation& situation) {
  const auto& built = situation.formsBuilt;
  if (std::find(built.begin(), built.end(), s.form) == built.end() && !built.empty()) s.form = built.front();
  s.line = within(s.line, 1, 3);
  s.selection = situation.selectionNarrower ? within(s.selection, 1, 2) : 1;
  s.partners = within(s.partners, 1, 2);
  s.direction = within(s.direction, 1, 2);
  s.order = within(s.order, 1, 3);
  if (situation.orderedSelection && s.order == 3) s.order = 2;
  s.numbering = within(s.numbering, 1, 6);
  s.generations = std::clamp(s.generations, 1, kMostGenerationsTyped);
}

std::vector<std::string> wrappedDescription(const std::string& description) {
  std::vector<std::string> parts;
  std::string rest = description;
  while (rest.size() > kValueWidth) {
    std::size_t cut = rest.rfind(' ', kValueWidth);
    if (cut == std::string::npos || cut == 0) cut = kValueWidth;
    parts.push_back(rest.substr(0, cut));
    rest.erase(0, rest.find_first_not_of(' ', cut) == std::string::npos ? rest.size()
                                                                        : rest.find_first_not_of(' ', cut));
  }
  parts.push_back(rest);
  return parts;
}

std::vector<DescendantLine> dialogLines(const DescendantSettings& s, const DescendantSituation& situation) {
  using enum DescendantItem;
  std::vector<DescendantLine> lines;
  auto add = [&lines](DescendantItem item, int label, std::string value) {
    if (text(label).empty()) return;
    lines.push_back({item, text(label), std::move(value)});
  };
  const auto form = static_cast<std::int32_t>(s.form);
  add(Form, txt::kDescendantFormLabel, valueText(txt::kDescendantFormLabel, form));
  if (!text(kFileLabels + form).empty()) {
    const std::vector<std::string> parts = wrappedDescription(s.fileDescription);
    lines.push_back({File, text(kFileLabels + form), parts.front()});
    for (std::size_t i = 1; i < parts.size(); ++i) lines.push_back({None, {}, parts[i]});
  }
  if (!lines.empty() && !lines.back().label.empty()) lines.push_back({});
  if (situation.job == DescendantJob::Line)
    add(Line, txt::kDescentLineLabel, valueText(txt::kDescentLineLabel, s.line));
  if (situation.selectionNarrower)
    add(Selection, txt::kPersonsFollowedLabel, valueText(txt::kPersonsFollowedLabel, s.selection));
  add(Partners, txt::kPartnersLabel, valueText(txt::kPartnersLabel, s.partners));
  if (s.form == DescendantForm::BlockChart)
    add(Direction, txt::kChartDirectionLabel, valueText(txt::kChartDirectionLabel, s.direction));
  else
    add(Order, txt::kDescendantOrderLabel, valueText(txt::kDescendantOrderLabel, s.order));
  add(Generations, txt::kDescendantGenerationsLabel, std::to_string(s.generations));
  add(Numbering, txt::kDescendantNumberingLabel, valueText(txt::kDescendantNumberingLabel, s.numbering));
  if (s.form == DescendantForm::Program) add(Language, txt::kOutputLanguageLabel, s.outputLanguage);
  return lines;
}

}  // namespace tolbrix::reports::descendants
