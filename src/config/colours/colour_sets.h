// The colour sets and what editing one means apart from the screen: the sets that the language
// texts offer, which one is in use, where an edited set is saved, the five pairs' values as one
// record, the colour file's text, and the colour picker's cursor over foreground and background.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::config {

inline constexpr std::string_view kOwnColourFile = "TQ-CUST.COL";
inline constexpr int kColourKinds = 3;  // normal, inverse, hotkey
inline constexpr int kLowBackgrounds = 7;

struct ColourSet {
  std::string file;
  std::string description;
};
// The sets of the texts given, skipping empty ones: a file name, a comma and a description.
std::vector<ColourSet> colourSets(const std::vector<std::string>& texts);

// The set to preselect (1-based; 1 when none is in use) and the set whose file stands in for a
// missing one (0 for none): the last existing one of the first three, else the first existing one.
struct SetChoice {
  int preselected = 1;
  int fallback = 0;
};
SetChoice chooseSet(const std::vector<ColourSet>& sets, std::string_view colourFile,
                    const std::function<bool(const std::string& file)>& exists);

// The first three sets are the program's own and are saved as the user's own file.
std::string saveNameOf(int set, const ColourSet& entry);
int highestBackground(int set, int colours);

// The six values of one pair: foreground and background of each kind.
using PairValues = std::array<int, 2 * kColourKinds>;
PairValues pairValues(int pair);
void setPairValues(int pair, const PairValues& values);
bool hasInvisibleKind(const PairValues& values);  // a kind whose foreground is its background

// All five pairs with the last pair selected, to put back after an edit that is not kept.
struct ColourSnapshot {
  std::array<PairValues, 6> pairs{};
  int last = 0;
};
ColourSnapshot takeColourSnapshot();
void restoreColourSnapshot(const ColourSnapshot& snapshot);

// The colour file of the current five pairs: "01 : 7,0,0,7,0,7" and so on, one line a pair.
std::vector<std::string> colourFileLines();

// The cursor of the colour picker: a foreground 0..15 on a background 0..highest.
struct PickerCursor {
  int foreground = 0;
  int background = 0;
  // Arrows move within the grid; true when the key was one of them.
  bool move(const base::Key& key, int highest);
};

}  // namespace tolbrix::config
