// The pick list's keys, on its state alone.
#include "backup/pick_list.h"

#include <gtest/gtest.h>

namespace tolbrix::backup {
namespace {

namespace scan = base::scan;

TEST(PickList, StartsOnTheButtonWithAtMostTwelveRows) {
  const PickListState three(3, {true, true, true}), forty(40, std::vector<bool>(40, true));
  EXPECT_EQ(three.visible, 3);
  EXPECT_TRUE(three.onButton());
  EXPECT_EQ(forty.visible, kMostVisibleRows);
}

TEST(PickList, KeysChangeTheMarksAndLeave) {
  const struct {
    std::vector<base::Key> keys;
    std::vector<bool> marks;
    bool done;
  } cases[] = {
      {{base::charKey(base::kEnter)}, {true, true, true}, true},
      {{base::charKey(base::kEsc)}, {false, false, false}, true},
      {{base::extendedKey(scan::kHome), " "}, {false, true, true}, false},
      {{base::extendedKey(scan::kHome), base::charKey(base::kEnter), base::charKey(base::kEnter)},
       {true, true, true},
       false},
      {{base::extendedKey(scan::kHome), base::extendedKey(scan::kDown), "N"}, {true, false, true}, false},
      {{base::extendedKey(scan::kCtrlLeft), base::extendedKey(scan::kHome), "J"},
       {true, false, false},
       false},
      {{" "}, {true, true, true}, false},  // Space on the button does nothing
      {{base::extendedKey(scan::kCtrlDelete), "W"}, {false, false, false}, true},  // the button's hotkey
  };
  for (const auto& [keys, marks, done] : cases) {
    PickListState state(3, {true, true, true});
    for (const auto& key : keys) pickListKey(state, key, 'W');
    EXPECT_EQ(state.marks, marks) << keys.size();
    EXPECT_EQ(state.done, done) << keys.size();
  }
}

TEST(PickList, PagingNearTheEndsShowsAWholeWindow) {
  PickListState state(40, std::vector<bool>(40, true));
  pickListKey(state, base::extendedKey(scan::kPageDown), 0);
  pickListKey(state, base::extendedKey(scan::kPageDown), 0);
  pickListKey(state, base::extendedKey(scan::kPageDown), 0);
  EXPECT_EQ(state.first, 29);
  EXPECT_EQ(state.row, 12);
  pickListKey(state, base::extendedKey(scan::kPageUp), 0);
  pickListKey(state, base::extendedKey(scan::kPageUp), 0);
  pickListKey(state, base::extendedKey(scan::kPageUp), 0);
  EXPECT_EQ(state.first, 1);
  EXPECT_EQ(state.row, 1);
}

}  // namespace
}  // namespace tolbrix::backup
