#include "check/report.h"

#include <algorithm>
#include <set>
#include <utility>

#include "base/ui/screen.h"

namespace tolbrix::check {
namespace {

constexpr std::size_t kHeadDigits = 6;
constexpr std::size_t kListEnd = 77;

int sectionOf(const std::string& line, const SectionHeadings& headings, int current) {
  if (line == headings.persons) return 1;
  if (line == headings.marriages) return 2;
  if (line == headings.general) return 3;
  return current;
}

}  // namespace

std::string recordHead(std::string_view before, Record record, std::string_view after) {
  std::string number = std::to_string(record);
  if (number.size() < kHeadDigits) number.insert(0, kHeadDigits - number.size(), ' ');
  return std::string(before) + number + std::string(after);
}

std::string checkName(std::string_view label) {
  std::string name(label.substr(0, label.find(':')));
  name.erase(std::remove(name.begin(), name.end(), base::kHotkeyMarker), name.end());
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::vector<std::string> checkListLines(std::string_view label, const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  std::string line;  // the names on the line being filled
  for (const std::string& name : names) {
    if (line.empty()) {
      line = name;
    } else if (label.size() + line.size() + 2 + name.size() < kListEnd) {
      line += ", " + name;
    } else {
      lines.push_back(line + ",");
      line = name;
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (std::size_t i = 0; i < lines.size(); ++i)
    lines[i].insert(0, i == 0 ? std::string(label) : std::string(label.size(), ' '));
  return lines;
}

std::int32_t recordKey(std::string_view line) {
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  std::int64_t key = 0;
  for (std::size_t i = start; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    key = key * 10 + (line[i] - '0');
    if (key > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(key);
}

std::vector<std::string> onlyNew(const std::vector<std::string>& current,
                                 const std::vector<std::string>& previous, const SectionHeadings& headings) {
  // Looked up as a whole rather than walked alongside: a report follows the order of the index
  // it was made from, and that order changes as records are edited.
  std::set<std::pair<int, std::string_view>> known;
  int section = 0;
  for (const std::string& old : previous) {
    if (recordKey(old) == 0)
      section = sectionOf(old, headings, section);
    else
      known.emplace(section, old);
  }
  std::vector<std::string> result;
  section = 0;
  for (const std::string& line : current) {
    if (recordKey(line) == 0) {
      section = sectionOf(line, headings, section);
      result.push_back(line);
    } else if (!known.contains({section, line})) {
      result.push_back(line);
    }
  }
  return result;
}

}  // namespace tolbrix::check
