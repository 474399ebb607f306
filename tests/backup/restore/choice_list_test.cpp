#include "backup/restore/choice_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolbrix::backup {
namespace {

using base::extendedKey;
namespace scan = base::scan;

std::vector<std::string> numbered(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back("ITEM" + std::to_string(i));
  return items;
}

TEST(ChoiceList, StartsWhereAskedOrOnTheLastItem) {
  const std::vector<std::string> items = {"A", "", "C", "", ""};
  const struct { int start, current; } cases[] = {{0, 1}, {1, 1}, {3, 3}, {2, 3}, {9, 3}};
  for (const auto& [start, current] : cases) {
    const ChoiceList list(items, 5, start);
    EXPECT_EQ(list.count(), 3) << start;
    EXPECT_EQ(list.current(), current) << start;
  }
  EXPECT_EQ(ChoiceList({"", ""}, 5, 0).count(), 0);
}

TEST(ChoiceList, MovesSkipEmptyItemsAndStopAtTheEnds) {
  ChoiceList list({"A", "", "C", "D"}, 4, 1);
  const struct {
    base::Key key;
    int current;
  } steps[] = {
      {extendedKey(scan::kUp), 1},     {extendedKey(scan::kDown), 3}, {extendedKey(scan::kCtrlDown), 4},
      {extendedKey(scan::kDown), 4},   {extendedKey(scan::kHome), 1}, {extendedKey(scan::kEnd), 4},
      {extendedKey(scan::kCtrlUp), 3}, {extendedKey(scan::kUp), 1},   {"X", 1}};
  for (const auto& [key, current] : steps) {
    EXPECT_EQ(list.press(key), ChoiceList::Outcome::Going);
    EXPECT_EQ(list.current(), current);
  }
}

TEST(ChoiceList, TheWindowKeepsTheCurrentItemOnItsMiddleRow) {
  ChoiceList list(numbered(20), 15, 1);
  EXPECT_EQ(list.keepInView(), 0);
  for (int item = 2; item <= 8; ++item) {
    (void)list.press(extendedKey(scan::kDown));
    EXPECT_EQ(list.keepInView(), 0) << item;
  }
  for (int item = 9; item <= 13; ++item) {
    (void)list.press(extendedKey(scan::kDown));
    EXPECT_EQ(list.keepInView(), 1) << item;
    EXPECT_EQ(list.top(), item - 7);
  }
  (void)list.press(extendedKey(scan::kDown));
  EXPECT_EQ(list.keepInView(), 0);
  (void)list.press(extendedKey(scan::kEnd));
  (void)list.keepInView();
  EXPECT_EQ(list.top(), 6);
  (void)list.press(extendedKey(scan::kHome));
  (void)list.keepInView();
  EXPECT_EQ(list.top(), 1);
  (void)list.press(extendedKey(scan::kPageDown));
  EXPECT_EQ(list.current(), 16);
  (void)list.press(extendedKey(scan::kPageUp));
  EXPECT_EQ(list.current(), 1);
}

TEST(ChoiceList, HotkeysChooseTheFirstItemWithTheLetterAndEscReturnsTheCurrent) {
  ChoiceList list({"\xDB"
                   "Apple",
                   "\xDB"
                   "Banana",
                   "B\xDB"
                   "erry",
                   "plain"},
                  4, 4);
  EXPECT_EQ(list.hotkeyColumn(3), 1);
  EXPECT_EQ(list.hotkeyColumn(4), -1);
  EXPECT_EQ(list.shown(2), "Banana");
  EXPECT_EQ(list.press("E"), ChoiceList::Outcome::Chosen);
  EXPECT_EQ(list.current(), 3);
  EXPECT_EQ(list.press("B"), ChoiceList::Outcome::Chosen);
  EXPECT_EQ(list.current(), 2);
  EXPECT_EQ(list.press(base::charKey(base::kEsc)), ChoiceList::Outcome::Left);
  EXPECT_EQ(list.current(), 2);
  ChoiceList names({"SMITH", "JONES"}, 2, 1);
  EXPECT_EQ(names.press("J"), ChoiceList::Outcome::Going);
  EXPECT_EQ(names.press(base::charKey(base::kEnter)), ChoiceList::Outcome::Chosen);
}

}  // namespace
}  // namespace tolbrix::backup
