#include "config/colours/colour_sets.h"

#include "base/text/letter_case.h"
#include "base/ui/screen.h"

namespace tolbrix::config {
namespace {

constexpr int kOwnSets = 3;
constexpr int kLowSets = 2;
constexpr int kHighestForeground = 15;

struct KindTables {
  base::ColourTable* foreground;
  base::ColourTable* background;
};
const std::array<KindTables, kColourKinds> kKinds = {{
    {&base::KLEURNORMAALV, &base::KLEURNORMAALA},
    {&base::KLEURINVERSV, &base::KLEURINVERSA},
    {&base::KLEURSNELTOETSV, &base::KLEURSNELTOETSA},
}};

std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::vector<ColourSet> colourSets(const std::vector<std::string>& texts) {
  std::vector<ColourSet> sets;
  for (const auto& text : texts) {
    if (text.empty()) continue;
    const auto comma = text.find(',');
    if (comma == std::string::npos)
      sets.push_back({text, ""});
    else
      sets.push_back({text.substr(0, comma), text.substr(comma + 1)});
  }
  return sets;
}

SetChoice chooseSet(const std::vector<ColourSet>& sets, std::string_view colourFile,
                    const std::function<bool(const std::string& file)>& exists) {
  SetChoice choice;
  for (int i = 1; i <= static_cast<int>(sets.size()); ++i) {
    const auto& set = sets[static_cast<std::size_t>(i - 1)];
    if (!set.file.empty() && colourFile.find(base::UPCASE(set.file)) != std::string_view::npos)
      choice.preselected = i;
    if ((i <= kOwnSets || choice.fallback == 0) && exists(set.file)) choice.fallback = i;
  }
  return choice;
}

std::string saveNameOf(int set, const ColourSet& entry) {
  return set <= kOwnSets ? std::string(kOwnColourFile) : entry.file;
}

int highestBackground(int set, int colours) {
  return set <= kLowSets ? kLowBackgrounds : colours - 1;
}

PairValues pairValues(int pair) {
  PairValues values{};
  const auto p = static_cast<std::size_t>(pair);
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    values[2 * k] = (*kKinds[k].foreground)[p];
    values[2 * k + 1] = (*kKinds[k].background)[p];
  }
  return values;
}

void setPairValues(int pair, const PairValues& values) {
  const auto p = static_cast<std::size_t>(pair);
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    (*kKinds[k].foreground)[p] = values[2 * k];
    (*kKinds[k].background)[p] = values[2 * k + 1];
  }
}

bool hasInvisibleKind(const PairValues& values) {
  for (std::size_t k = 0; k < kColourKinds; ++k)
    if (values[2 * k] == values[2 * k + 1]) return true;
  return false;
}

ColourSnapshot takeColourSnapshot() {
  ColourSnapshot snapshot;
  for (int pair = 1; pair <= base::kColourPairs; ++pair)
    snapshot.pairs[static_cast<std::size_t>(pair)] = pairValues(pair);
  snapshot.last = base::KLEURLAATSTE;
  return snapshot;
}

void restoreColourSnapshot(const ColourSnapshot& snapshot) {
  for (int pair = 1; pair <= base::kColourPairs; ++pair)
    setPairValues(pair, snapshot.pairs[static_cast<std::size_t>(pair)]);
  base::KLEURLAATSTE = snapshot.last;
}

std::vector<std::string> colourFileLines() {
  std::vector<std::string> lines;
  for (int pair = 1; pair <= base::kColourPairs; ++pair) {
    std::string line = twoDigits(pair) + " : ";
    const PairValues values = pairValues(pair);
    for (std::size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + std::to_string(values[i]);
    lines.push_back(line);
  }
  return lines;
}

bool PickerCursor::move(const base::Key& key, int highest) {
  namespace scan = base::scan;
  if (base::isExtended(key, scan::kUp)) {
    if (foreground > 0) --foreground;
  } else if (base::isExtended(key, scan::kDown)) {
    if (foreground < kHighestForeground) ++foreground;
  } else if (base::isExtended(key, scan::kLeft)) {
    if (background > 0) --background;
  } else if (base::isExtended(key, scan::kRight)) {
    if (background < highest) ++background;
  } else {
    return false;
  }
  return true;
}

}  // namespace tolbrix::config
