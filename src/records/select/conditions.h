// The texts of the selection menu apart from its screens: joining a new condition to the
// current one, the value asked for a saved condition's "#?", and the items the menu offers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::records {

// The position of the brace that closes the one at open, skipping quoted texts; npos when none.
std::size_t closingBrace(std::string_view text, std::size_t open);
// Whether the text as a whole is one NOT {...} group.
bool isNegatedGroup(std::string_view text);

// C joined with N: AND in select mode, OR in mark mode, with braces where the words of the
// other joiner would bind otherwise. A current text that did not compile is joined without them.
std::string combinedCondition(std::string_view current, std::string_view added, bool currentValid,
                              bool markMode);

inline constexpr std::string_view kAskedValue = "#?";
inline constexpr std::string_view kValueDots = "...";
bool asksValue(std::string_view condition);
// Every "#?" replaced by the value.
std::string withValue(std::string_view condition, std::string_view value);
// The description with its run of dots from the first "..." replaced by the value.
std::string describedWithValue(std::string_view description, std::string_view value);

// The codes of the menu's items.
enum class SelectionItem {
  Saved,
  General,
  Form,
  Family,
  Text,
  AllOrClear,
  Save,
  Marked,
  MarkedWith,
  Unmarked,
  Invert,
  KeptIndex,
  InvertMarks,
  Separator,
};
struct SelectionMenuState {
  bool markMode = false;
  bool persons = true;
  bool fullGenealogy = false;
  bool hasMarks = false;       // select mode with marks in the current index
  bool couples = false;        // the husband and the wife field are defined
  bool saveOffered = false;    // text 427 set, C valid, not read-only and the catalogue writable
  bool invertOffered = false;  // text 431 set and C not empty
  bool keptIndex = false;      // sort index 9 exists with a selection text
};
std::vector<SelectionItem> selectionMenuItems(const SelectionMenuState& state);

// A condition text in lines of at most width columns, as the condition window shows it.
std::vector<std::string> conditionLines(std::string_view condition, std::size_t width);

}  // namespace tolbrix::records
