#include "gedcom/text/gedcom_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "gedcom/import/tag_path_walk.h"

namespace tolbrix::gedcom {
namespace {

TEST(GedcomLine, SplitsLevelXrefTagValueAndPointer) {
  const struct {
    const char* line;
    int level;
    const char* xref;
    const char* tag;
    const char* value;
    bool pointer;
  } cases[] = {
      {"0 HEAD", 0, "", "HEAD", "", false},
      {"0 @I1@ INDI", 0, "@I1@", "INDI", "", false},
      {"1 FAMC @F2@", 1, "", "FAMC", "@F2@", true},
      {"1 FAMC @F2@   ", 1, "", "FAMC", "@F2@", true},
      {"2 NOTE @N1@ see text", 2, "", "NOTE", "@N1@ see text", false},
      {"2 DATE @#DJULIAN@ 1 JAN 1700", 2, "", "DATE", "@#DJULIAN@ 1 JAN 1700", false},
      {"1 NOTE 5 @@ 10", 1, "", "NOTE", "5 @ 10", false},
      {"3 CONT @@", 3, "", "CONT", "@", false},
      {"1 NOTE @@@@", 1, "", "NOTE", "@@", false},
      {"1 NOTE   two blanks", 1, "", "NOTE", "  two blanks", false},
      {"1 name value", 1, "", "NAME", "value", false},
      {"1 NOTE @I1@ and more", 1, "", "NOTE", "@I1@ and more", false},
      {"1 FAMC @@", 1, "", "FAMC", "@", false},
      {"0 @I1 INDI", 0, "", "@I1", "INDI", false},
      {"65537 NOTE x", 1, "", "NOTE", "x", false},
      {"  2  PLAC  Rome", 2, "", "PLAC", " Rome", false},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    const GedcomLine split = GEDCOMregelSplits(line);
    EXPECT_EQ(split.level, c.level) << c.line;
    EXPECT_EQ(split.xref, c.xref) << c.line;
    EXPECT_EQ(split.tag, c.tag) << c.line;
    EXPECT_EQ(split.value, c.value) << c.line;
    EXPECT_EQ(split.pointer, c.pointer) << c.line;
  }
}

TEST(GedcomLine, LinesThatDoNotSplit) {
  for (const char* text : {"", "   ", "HEAD", "0", "0HEAD", "1 ", "0 @I1@", "x 1 HEAD"}) {
    std::string line = text;
    const GedcomLine split = GEDCOMregelSplits(line);
    EXPECT_FALSE(split.splits()) << text;
    EXPECT_EQ(split.level, 0) << text;
  }
}

TEST(GedcomLine, AReusedLineKeepsNothingOfTheLineBefore) {
  const char* lines[] = {"0 @I1@ INDI",   "1 NAME Jan /Smit/   ",
                         "1 FAMC @F2@",   "x 1 HEAD",
                         "0 @I1@",        "2 NOTE 5 @@ 10",
                         "1 BIRT",        "",
                         "3 CONT text  ", "0 TRLR"};
  GedcomLine reused;
  for (const char* before : lines) {
    for (const char* text : lines) {
      std::string first = before, line = text, fresh = text;
      GEDCOMregelSplits(first, reused);
      GEDCOMregelSplits(line, reused);
      const GedcomLine expected = GEDCOMregelSplits(fresh);
      EXPECT_EQ(reused.level, expected.level) << before << " | " << text;
      EXPECT_EQ(reused.xref, expected.xref) << before << " | " << text;
      EXPECT_EQ(reused.tag, expected.tag) << before << " | " << text;
      EXPECT_EQ(reused.value, expected.value) << before << " | " << text;
      EXPECT_EQ(reused.pointer, expected.pointer) << before << " | " << text;
      EXPECT_EQ(reused.trailingBlanks, expected.trailingBlanks) << before << " | " << text;
    }
  }
}

TEST(GedcomLine, ToldWithoutSplittingWhetherALineSplitsBelowLevelZero) {
  for (const char* text : {"0 HEAD",
                           "1 NAME Jan",
                           "  2  PLAC  Rome",
                           "00 TRLR",
                           "10 NOTE x",
                           "65536 NOTE x",
                           "65537 NOTE x",
                           "1 @I1@ NOTE",
                           "1 @I1@",
                           "1 @I1@   ",
                           "1 @I1 NOTE",
                           "1",
                           "1 ",
                           "1NAME",
                           "x 1 NAME",
                           "",
                           "   ",
                           "3 CONT",
                           "1 @",
                           "1 @@",
                           "1 NAME\tJan",
                           "1\tNAME Jan",
                           "1 \t",
                           "1\t",
                           "0\tHEAD",
                           "1 \tNAME",
                           "1 @I1@\t",
                           "2 @I1@ NOTE"}) {
    std::string line = text;
    const GedcomLine split = GEDCOMregelSplits(line);
    EXPECT_EQ(splitsBelowLevelZero(text), split.splits() && split.level != 0) << text;
  }
}

TEST(GedcomLine, TabIsABlankInTheCallersLineToo) {
  std::string line = "1\tNAME Jan";
  EXPECT_EQ(GEDCOMregelSplits(line).tag, "NAME");
  EXPECT_EQ(line, "1 NAME Jan");
}

// A line more than one level below the line before it has no path, nor have the lines under it;
// the lines after it go on from the path before the jump.
TEST(GedcomLine, TagPathFollowsLevels) {
  const struct {
    int level;
    const char* tag;
    const char* path;
    int levelAfter;
    bool jumped;
  } steps[] = {
      {0, "INDI", "INDI", 0, false},
      {1, "BIRT", "INDI BIRT", 1, false},
      {2, "DATE", "INDI BIRT DATE", 2, false},
      {3, "CONT", "INDI BIRT DATE", 2, false},
      {3, "CONC", "INDI BIRT DATE", 2, false},
      {1, "DEAT", "INDI DEAT", 1, false},
      {3, "DATE", "", 3, true},
      {4, "X", "", 4, false},
      {5, "CONT", "", 5, false},
      {3, "Y", "", 3, true},
      {2, "PLAC", "INDI DEAT PLAC", 2, false},
      {1, "OCCU", "INDI OCCU", 1, false},
      {0, "TRLR", "TRLR", 0, false},
      {1, "CONT", "TRLR", 0, false},
      {0, "INDI", "INDI", 0, false},
      {1, "BIRT", "INDI BIRT", 1, false},
      {2, "SOUR", "INDI BIRT SOUR", 2, false},
      {3, "PAGE", "INDI BIRT SOUR PAGE", 3, false},
      {4, "CONC", "INDI BIRT SOUR PAGE", 3, false},
      {3, "NOTE", "INDI BIRT SOUR NOTE", 3, false},
      {2, "PLAC", "INDI BIRT PLAC", 2, false},
      {2, "DATE", "INDI BIRT DATE", 2, false},
      {1, "NAME", "INDI NAME", 1, false},
      {2, "", "INDI NAME ", 2, false},
      {3, "X", "INDI NAME  X", 3, false},
      {2, "GIVN", "INDI NAME GIVN", 2, false},
      {0, "FAM", "FAM", 0, false},
      {2, "DATE", "", 2, true},
      {1, "MARR", "FAM MARR", 1, false},
  };
  // The walk of a pass moves its path as the text is moved, through each path a second time too.
  const TagPathTable table;
  TagPathWalk walk(table);
  for (int round = 0; round < 2; ++round) {
    for (const auto& [level, tag, expected, levelAfter, jumped] : steps) {
      int walked = level;
      walk.move(walked, tag);
      EXPECT_EQ(walk.path(), expected) << level << " " << tag;
      EXPECT_EQ(walked, levelAfter) << level << " " << tag;
      EXPECT_EQ(walk.empty(), walk.path().empty()) << level << " " << tag;
      EXPECT_EQ(walk.jumped(), jumped) << level << " " << tag;
    }
  }
  for (const auto& [level, tag] : {std::pair{0, ""}, {-1, "INDI"}}) {
    int l = level;
    walk.move(l, tag);
    EXPECT_EQ(walk.path(), "") << level << " " << tag;
  }
  int level = 2;
  walk.move(level, "CONT");
  EXPECT_EQ(level, -1);
}

// The walk answers what the table's lookup answers for its path, user tags included, also once
// the table has gained a path and the walk was told so.
TEST(GedcomLine, TagPathWalkAnswersAsTheTable) {
  TagPathTable table;
  const EntryIndex date = table.add("INDI BIRT DATE", 3, kPersonField);
  const EntryIndex uid = table.add("INDI UID", 4, kPersonField);
  TagPathWalk walk(table);
  // Walks down the blank-separated tags of path, a level at a time.
  const auto walkTo = [&walk](std::string_view path) {
    for (int level = 0; !path.empty(); ++level) {
      const std::size_t blank = std::min(path.find(' '), path.size());
      int l = level;
      walk.move(l, path.substr(0, blank));
      path.remove_prefix(std::min(blank + 1, path.size()));
    }
    return walk.entry();
  };
  const std::vector<std::string_view> paths = {
      "INDI", "INDI BIRT DATE", "INDI _UID", "INDI BIRTH DATE", "INDI BIRT DATES",
      "FAM",  "INDI BIRT DATE", "INDI NOTE"};
  for (int round = 0; round < 2; ++round) {
    for (const std::string_view path : paths) {
      const auto entry = walkTo(path);
      EXPECT_EQ(walk.path(), path);
      EXPECT_EQ(entry, table.lookup(path)) << path;
    }
    // Once the table has gained a path, the walk is told so.
    if (round == 0) {
      EXPECT_EQ(walkTo("INDI NOTE"), std::nullopt);
      table.add("INDI NOTE", 5, kPersonField);
      walk.forgetEntries();
    }
  }
  EXPECT_EQ(walkTo("INDI BIRT DATE"), date);
  EXPECT_EQ(walkTo("INDI _UID"), uid);
  EXPECT_NE(walkTo("INDI NOTE"), std::nullopt);
  int level = 0;
  walk.move(level, "");
  EXPECT_EQ(walk.entry(), std::nullopt);
}

TEST(GedcomLine, NumberAndBlankHelpers) {
  EXPECT_EQ(EersteGetal("@F17@"), 17);
  EXPECT_EQ(EersteGetal("@X@"), 0);
  EXPECT_EQ(EnkeleSpaties("  INDI   BIRT  DATE "), "INDI BIRT DATE");
}

}  // namespace
}  // namespace tolbrix::gedcom
