// The pick list's keys on a catalogue in memory, without a screen.
#include "pickers/catalogue_pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/io/folders.h"

namespace tolbrix::pickers {
namespace {

using base::Key;
namespace scan = base::scan;

engine::LoadedCatalogue catalogueOf(int entries, std::int16_t flags = engine::kEntriesInsertable |
                                                                      engine::kEntriesEditable) {
  engine::LoadedCatalogue loaded;
  loaded.catalogue.header.flags = flags;
  loaded.pickFlags = flags;
  for (int i = 1; i <= entries; ++i)
    loaded.catalogue.entries.push_back({"F" + std::to_string(i), "Entry " + std::to_string(i)});
  return loaded;
}

std::vector<std::string> files(const engine::LoadedCatalogue& loaded) {
  std::vector<std::string> out;
  for (const auto& entry : loaded.catalogue.entries) out.push_back(entry.file);
  return out;
}

TEST(CataloguePickList, MovesByLinePageAndEnd) {
  auto loaded = catalogueOf(25);
  CataloguePickList list(loaded, 0);
  const struct {
    Key key;
    std::size_t current;
  } steps[] = {{base::extendedKey(scan::kUp), 1},        {base::extendedKey(scan::kPageDown), 11},
               {base::extendedKey(scan::kDown), 12},     {base::extendedKey(scan::kPageDown), 22},
               {base::extendedKey(scan::kPageDown), 25}, {base::extendedKey(scan::kDown), 25},
               {base::extendedKey(scan::kPageUp), 15},   {base::extendedKey(scan::kPageUp), 5},
               {base::extendedKey(scan::kPageUp), 1},    {base::extendedKey(scan::kEnd), 25},
               {base::extendedKey(scan::kHome), 1}};
  for (const auto& [key, current] : steps) {
    list.press(key);
    EXPECT_EQ(list.current(), current) << static_cast<int>(base::scanOf(key));
  }
  EXPECT_EQ(list.page(), 1);
}

TEST(CataloguePickList, DeletedEntriesComeBackInReverseOrderEvenAfterTheListGrew) {
  auto loaded = catalogueOf(20);
  CataloguePickList list(loaded, 0);
  list.setCurrent(5);
  for (int i = 0; i < 12; ++i) list.press(base::extendedKey(scan::kDelete));
  EXPECT_EQ(loaded.count(), 8u);
  for (int i = 0; i < 14; ++i) list.press(base::extendedKey(scan::kInsert));
  EXPECT_NE(list.keyHelp().find("SHIFT-F1,"), std::string::npos);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(list.press(base::extendedKey(scan::kShiftF1)), PickAction::Redraw);
  EXPECT_FALSE(list.deletedWaiting());
  EXPECT_EQ(list.press(base::extendedKey(scan::kShiftF1)), PickAction::None);
  const auto now = files(loaded);
  const std::vector<std::string> back(now.begin() + 4, now.begin() + 16);
  std::vector<std::string> expected;
  for (int i = 5; i <= 16; ++i) expected.push_back("F" + std::to_string(i));
  EXPECT_EQ(back, expected);
  EXPECT_TRUE(loaded.changed);
}

TEST(CataloguePickList, RefusesWhatTheCatalogueForbids) {
  auto only = catalogueOf(1);
  CataloguePickList one(only, 0);
  EXPECT_EQ(one.press(base::extendedKey(scan::kDelete)), PickAction::Beep);
  EXPECT_EQ(only.count(), 1u);

  auto blank = catalogueOf(2);
  blank.catalogue.entries[0] = {" ", ""};
  CataloguePickList blanks(blank, 0);
  blanks.setCurrent(1);
  blanks.press(base::extendedKey(scan::kDelete));
  EXPECT_FALSE(blanks.deletedWaiting());

  auto moves = catalogueOf(3);
  CataloguePickList list(moves, 0);
  list.setCurrent(3);
  EXPECT_EQ(list.press(Key(1, base::kTab)), PickAction::None);
  list.setCurrent(1);
  EXPECT_EQ(list.press(base::extendedKey(scan::kShiftTab)), PickAction::None);
  EXPECT_EQ(list.press(Key(1, base::kTab)), PickAction::Redraw);
  EXPECT_EQ(files(moves), (std::vector<std::string>{"F2", "F1", "F3"}));
  EXPECT_EQ(list.current(), 2u);

  auto fixed = catalogueOf(3, engine::kNoLeaving);
  CataloguePickList locked(fixed, 0);
  EXPECT_EQ(locked.press(Key(1, base::kEsc)), PickAction::None);
  EXPECT_EQ(locked.press(Key(1, base::kBackspace)), PickAction::None);
  EXPECT_EQ(locked.press(base::extendedKey(scan::kInsert)), PickAction::None);
  EXPECT_EQ(locked.press(base::extendedKey(scan::kF1)), PickAction::None);
  EXPECT_EQ(locked.keyHelp(), "Enter.");
}

TEST(CataloguePickList, KeyHelpFollowsFlagsAndLength) {
  auto ten = catalogueOf(10);
  CataloguePickList list(ten, 0);
  EXPECT_EQ(list.keyHelp(), "Ins,Del,Tab,Shift-Tab,F1,Enter,Esc.");
  list.press(base::extendedKey(scan::kInsert));
  EXPECT_EQ(list.keyHelp(), "Ins,Del,Tab,Shift-Tab,F1,PgDn,PgUp,Enter,Esc.");
  list.press(base::extendedKey(scan::kEnd));
  EXPECT_EQ(list.page(), 2);
}

TEST(CataloguePickList, AnEmptyListTakesAnInsertionButNoChoice) {
  auto empty = catalogueOf(0);
  CataloguePickList list(empty, 0);
  EXPECT_EQ(list.current(), 0u);
  EXPECT_EQ(list.press(Key(1, base::kEnter)), PickAction::None);
  list.press(base::extendedKey(scan::kInsert));
  EXPECT_EQ(empty.count(), 1u);
  list.press(base::extendedKey(scan::kDown));
  EXPECT_EQ(list.current(), 1u);
}

TEST(CataloguePickList, ShowsTheFileColumnThatTheFlagWordNames) {
  const struct {
    std::int16_t flags;
    const char* shown;
  } cases[] = {{2, "TREE"}, {3, "DATA\\TREE"}, {6, "TREE.GED"}, {7, "DATA\\TREE.GED"}, {0, ""}};
  for (const auto& [flags, shown] : cases)
    EXPECT_EQ(shownFileText("DATA\\TREE.GED,x", flags), shown) << flags;

  const engine::CatalogueEntry entry{"DATA\\A-VERY-LONG-NAME.GED", "Family"};
  const ListLine eight = listLine(entry, 2, 8);
  EXPECT_EQ(eight.file, " A-VERY-LO");
  EXPECT_EQ(eight.file.size() + eight.description.size(), 67u);
  const ListLine none = listLine(entry, 0, 0);
  EXPECT_EQ(none.description.size(), 67u);
}

TEST(CataloguePickList, EnterTakesOnlyWhatTheCallAllows) {
  base::RUNPATH = base::CATPATH = "T:\\";
  const engine::CatalogueEntry described{"", "Only a description"};
  EXPECT_EQ(checkEnter(described, 0), EnterResult::Blank);
  EXPECT_EQ(checkEnter(described, engine::kCallDescriptionOnly), EnterResult::Take);
  EXPECT_EQ(checkEnter(described, engine::kCallEnterNeedsFile), EnterResult::FileMissing);
  const engine::CatalogueEntry missing{"NOWHERE.XYZ", "Missing"};
  EXPECT_EQ(checkEnter(missing, 0), EnterResult::Take);
  EXPECT_EQ(checkEnter(missing, engine::kCallEnterNeedsFile), EnterResult::FileMissing);
  base::CATPATH = "U:\\";
  EXPECT_EQ(checkEnter(missing, engine::kCallEnterNeedsFile), EnterResult::TakeAfterBeep);
  base::CATPATH = "T:\\";
}

}  // namespace
}  // namespace tolbrix::pickers
