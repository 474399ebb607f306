// The yes/no pick list of genealogies or backup sets: each entry with a no and a yes column,
// the marks changed with the keyboard, and a button that accepts them.
#pragma once

#include <string>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::backup {

// The list's state apart from the screen. Rows count from 1; row visible + 1 is the button.
struct PickListState {
  int count = 0;
  int visible = 0;  // the rows shown: the count, at most 12
  int first = 1;    // the entry on the top row
  int row = 0;      // the cursor's row
  bool redraw = true;
  bool done = false;
  std::vector<bool> marks;  // per entry from 0: taken

  PickListState(int entries, std::vector<bool> initial);
  bool onButton() const { return row == visible + 1; }
  int entry() const { return first + row - 1; }  // 1-based, on a list row
};
inline constexpr int kMostVisibleRows = 12;

// Applies one key (one-character keys upper-cased); hotkey is the button's letter, or 0.
void pickListKey(PickListState& state, const base::Key& key, char hotkey);

// Shows the entries with their marks and lets the user change them. After Esc no entry is taken.
void BestandenKiezen(const std::vector<std::string>& entries, std::vector<bool>& marks);

}  // namespace tolbrix::backup
