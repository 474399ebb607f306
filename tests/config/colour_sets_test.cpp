#include "config/colours/colour_sets.h"

#include <gtest/gtest.h>

#include <set>

#include "base/ui/screen.h"

namespace tolbrix::config {
namespace {

TEST(ColourSets, TextsGiveFileAndDescriptionAndEmptyOnesAreSkipped) {
  const auto sets = colourSets({"TQ-EGA.COL,Standard", "", "PLAIN.COL", "A.COL,One, two"});
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[0].file, "TQ-EGA.COL");
  EXPECT_EQ(sets[0].description, "Standard");
  EXPECT_EQ(sets[1].file, "PLAIN.COL");
  EXPECT_EQ(sets[1].description, "");
  EXPECT_EQ(sets[2].description, "One, two");
}

TEST(ColourSets, TheSetInUseIsPreselectedAndAnExistingOneStandsInForAMissingOne) {
  const auto sets = colourSets({"A.COL,a", "B.COL,b", "C.COL,c", "D.COL,d", "E.COL,e"});
  const struct {
    const char* colourFile;
    std::set<std::string> existing;
    int preselected, fallback;
  } cases[] = {
      {"C:\\TOLBRIX\\GB\\B.COL", {"A.COL", "B.COL", "D.COL"}, 2, 2},
      {"D.COL", {"D.COL", "E.COL"}, 4, 4},
      {"", {}, 1, 0},
      {"E.COL", {"A.COL", "E.COL"}, 5, 1},
  };
  for (const auto& c : cases) {
    const auto choice =
        chooseSet(sets, c.colourFile, [&](const std::string& f) { return c.existing.count(f) > 0; });
    EXPECT_EQ(choice.preselected, c.preselected) << c.colourFile;
    EXPECT_EQ(choice.fallback, c.fallback) << c.colourFile;
  }
}

TEST(ColourSets, TheProgramsOwnSetsAreSavedAsTheUsersOwnFile) {
  const ColourSet entry{"TQ-NIGHT.COL", "Evening"};
  EXPECT_EQ(saveNameOf(1, entry), "TQ-CUST.COL");
  EXPECT_EQ(saveNameOf(3, entry), "TQ-CUST.COL");
  EXPECT_EQ(saveNameOf(4, entry), "TQ-NIGHT.COL");
  EXPECT_EQ(highestBackground(2, 16), 7);
  EXPECT_EQ(highestBackground(3, 16), 15);
  EXPECT_EQ(highestBackground(3, 8), 7);
}

TEST(ColourSets, TheColourFileHoldsFivePairsThatReadBackAsTheyWere) {
  base::KleurenLaden("");
  EXPECT_EQ(colourFileLines().front(), "01 : 7,0,0,7,0,7");
  setPairValues(3, {14, 1, 1, 14, 12, 1});
  const auto lines = colourFileLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "03 : 14,1,1,14,12,1");
  EXPECT_EQ(lines[4], "05 : 7,0,0,7,0,7");
  std::string file;
  for (const auto& line : lines) file += line + "\r\n";
  base::KleurenLaden("");
  base::applyColourFile(file);
  EXPECT_EQ(pairValues(3), (PairValues{14, 1, 1, 14, 12, 1}));
}

TEST(ColourSets, ASnapshotPutsBackEveryPair) {
  base::KleurenLaden("");
  const auto snapshot = takeColourSnapshot();
  setPairValues(1, {1, 2, 3, 4, 5, 6});
  setPairValues(5, {6, 5, 4, 3, 2, 1});
  restoreColourSnapshot(snapshot);
  EXPECT_EQ(pairValues(1), (PairValues{7, 0, 0, 7, 0, 7}));
  EXPECT_EQ(pairValues(5), (PairValues{7, 0, 0, 7, 0, 7}));
  EXPECT_TRUE(hasInvisibleKind({7, 0, 3, 3, 0, 7}));
  EXPECT_FALSE(hasInvisibleKind({7, 0, 0, 7, 0, 7}));
}

TEST(ColourSets, ThePickerCursorStaysWithinTheGrid) {
  PickerCursor cursor{0, 7};
  EXPECT_TRUE(cursor.move(base::extendedKey(base::scan::kUp), 7));
  EXPECT_TRUE(cursor.move(base::extendedKey(base::scan::kRight), 7));
  EXPECT_EQ(cursor.foreground, 0);
  EXPECT_EQ(cursor.background, 7);
  cursor.move(base::extendedKey(base::scan::kRight), 15);
  EXPECT_EQ(cursor.background, 8);
  for (int i = 0; i < 20; ++i) cursor.move(base::extendedKey(base::scan::kDown), 15);
  EXPECT_EQ(cursor.foreground, 15);
  EXPECT_FALSE(cursor.move(base::charKey(base::kTab), 15));
}

}  // namespace
}  // namespace tolbrix::config
