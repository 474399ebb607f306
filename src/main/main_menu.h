// The main menu (HoofdMenu): two columns of numbered items whose order and labels come from
// the language texts. Each turn opens the current genealogy when none is open, builds the
// columns anew from the program's state and runs the chosen item. An item appears only when
// its work is built, so nothing on the menu is dead.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::main {

// The menu's state as one turn builds it, apart from drawing.
struct MenuEntry {
  std::string text;  // "" for a separator
  std::string code;  // the item's number; "" for a separator
};
using MenuColumn = std::vector<MenuEntry>;
inline constexpr int kColumnMostEntries = 15;
inline constexpr int kRightColumnStart = 15;  // positions 16 to 30 are the right column's

inline constexpr int kLeaveItem = 10;
inline constexpr std::string_view kBuiltInLeft = "2,4,0,5,1,3,0,6,8,10";
inline constexpr std::string_view kBuiltInRight = "21,22,23,24,25,26,0,27,28,29,30";

// The entry text of item n, or nothing when the item is not offered now.
using ItemText = std::function<std::optional<std::string>(int item)>;
// A column from its list of item numbers (the built-in list when empty): separators never
// lead, double or trail, and at most kColumnMostEntries entries are kept.
MenuColumn buildColumn(std::string_view list, std::string_view builtIn, const ItemText& itemText);

// The state that decides which items are offered.
struct MenuConditions {
  bool startedReadOnly = false;  // "/RO"
  std::string readOnlyRights;    // the letters of "/RO="
  bool openReadOnly = false;
  bool fullGenealogy = false;
  bool genealogyOpen = false;
  std::int32_t livingPersons = 0, livingRelations = 0;
  bool personRecords = false, relationRecords = false;  // the tables exist with a record length
  bool documentExists = false;                          // the genealogy's own .DOC
};
MenuConditions currentConditions();
// The availability rules: the item number to show in its place, 0 when it is not offered.
int availableItem(int item, const MenuConditions& conditions);

// The cursor's position (1 to 30) of an item code; 1 when neither column holds it.
int positionOf(const MenuColumn& left, const MenuColumn& right, std::string_view code);
// The hotkey letters of a column as capital, entry index.
std::vector<std::pair<char, int>> columnHotkeys(const MenuColumn& column);

// Moving between columns keeps the index, clipped to the other column and moved past separators.
int positionInOtherColumn(int position, const MenuColumn& left, const MenuColumn& right);

// The code of the item chosen last, so that the menu reopens on it (kept for the whole run).
extern std::string HOOFDMENUTREFWOORD;

void HoofdMenu();

}  // namespace tolbrix::main
