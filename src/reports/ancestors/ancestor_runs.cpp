#include "reports/ancestors/ancestor_runs.h"

namespace tolbrix::reports {

constexpr std::int32_t kRepeatedOccurrence = 0x20;

std::vector<RecordNumber> ancestorSelection(const AncestorTable& table, bool ancestorOrder, bool oldestFirst,
                                            const std::vector<RecordNumber>& sortIndex) {
  std::vector<RecordNumber> out;
  if (ancestorOrder) {
    for (const Position p : table.byGeneration(oldestFirst))
      if (!table.at(p).repeated) out.push_back(table.at(p).person);
    return out;
  }
  for (const RecordNumber n : sortIndex)
    if (table.placed(n)) out.push_back(n);
  return out;
}

std::vector<AncestorRunEntry> ancestorRunList(const AncestorTable& table, bool ancestorOrder,
                                              bool oldestFirst, const std::vector<RecordNumber>& selection) {
  std::vector<AncestorRunEntry> out;
  if (ancestorOrder) {
    for (const Position p : table.byGeneration(oldestFirst))
      out.push_back({table.at(p).person, table.at(p).repeated ? kRepeatedOccurrence : 0, p});
    return out;
  }
  for (const RecordNumber n : selection)
    if (const Position p = table.mainPosition(n); p != 0) out.push_back({n, 0, p});
  return out;
}

std::string ancestorNumberText(std::uint64_t number, bool withPoints) {
  const std::string digits = std::to_string(number);
  if (!withPoints) return digits;
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace tolbrix::reports
