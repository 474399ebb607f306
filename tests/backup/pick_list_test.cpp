// The pick list's keys, on its state alone.
#include "backup/pick_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "base/io/texts.h"
#include "support/shipped_languages.h"
#include "texts/tqbackup.h"
#include "texts/tqrun.h"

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
  const testing::ShippedLanguages shipped;
  base::ProgTekstenLaden("T:\\GB\\TQRUN.TXT", base::kIntoFirstStore);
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
      {{base::extendedKey(scan::kCtrlLeft), base::extendedKey(scan::kHome), "Y"},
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

// Yes and no are the letters of the language, in either case, as the help line names them.
TEST(PickList, YesAndNoAreTheLanguagesOwnLetters) {
  const struct {
    const char* language;
    const char *yes, *no, *other;
  } cases[] = {{"NL", "J", "N", "Y"}, {"GB", "Y", "N", "J"}, {"D", "J", "N", "Y"}, {"F", "O", "N", "J"}};
  const testing::ShippedLanguages shipped;
  for (const auto& [language, yes, no, other] : cases) {
    base::ProgTekstenLaden("T:\\" + std::string(language) + "\\TQRUN.TXT", base::kIntoFirstStore);
    base::ProgTekstenLaden("T:\\" + std::string(language) + "\\TQBACKUP.TXT", base::kIntoSecondStore);
    const auto lower = [](const char* letter) {
      return std::string(1, static_cast<char>(std::tolower(letter[0])));
    };
    PickListState state(3, {false, true, false});
    const base::Key down = base::extendedKey(scan::kDown);
    for (const base::Key& key : {base::extendedKey(scan::kHome), base::Key(yes), down, base::Key(other),
                                 lower(no), down, lower(yes)})
      pickListKey(state, key, 0);
    EXPECT_EQ(state.marks, (std::vector<bool>{true, false, true})) << language;
    EXPECT_NE(base::ProgTekst(txt::kPickListHelp).find(std::string("\xDB") + yes), std::string::npos)
        << language << ": " << base::ProgTekst(txt::kPickListHelp);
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
