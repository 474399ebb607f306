// Selection commands on a real genealogy: new sort indexes, marks, the index stack, the text
// search and the family of the current person.
#include "records/select/selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/ui/keyboard.h"
#include "engine/sortindex/sort_index.h"
#include "expr/eval/family_fixture.h"
#include "records/select/select_screens.h"

namespace tolbrix::records {
namespace {

using namespace expr::testing;

class Selections : public FamilyGenealogy {
 protected:
  Selections() { base::KEYBUFFER.replace({}); }
  ~Selections() override { base::KEYBUFFER.replace({}); }

  static std::vector<std::int32_t> entries() {
    std::vector<std::int32_t> list;
    for (std::int32_t n = 1; n <= engine::TABEL[engine::kPersons].SORTAANTAL; ++n) {
      const std::int32_t record = engine::TQsortIndexGet(engine::kPersons, n);
      list.push_back(engine::TABEL[engine::kPersons].SORTGEMARKEERD ? -record : record);
    }
    return list;
  }
  static int current() { return engine::TABEL[engine::kPersons].HUIDIGEINDEX; }
  static std::string& selection(int i) {
    return engine::CURRENT_GENEALOGY.selection[engine::kPersons][static_cast<std::size_t>(i)];
  }
  static std::string& mark(int i) {
    return engine::CURRENT_GENEALOGY.mark[engine::kPersons][static_cast<std::size_t>(i)];
  }
  static std::int32_t& marks(int i) {
    return engine::CURRENT_GENEALOGY.markCount[engine::kPersons][static_cast<std::size_t>(i)];
  }

  static void run(std::string_view command, std::string text = {}, std::string_view condition = {},
                  std::int32_t flags = 0) {
    std::string code;
    if (!condition.empty()) code = compiledCondition(condition).value_or("");
    std::int32_t position = 1;
    SelectieUitvoer(engine::kPersons, command, text, code, "Caption", position, flags);
  }
  static void markEntries(const std::vector<std::int32_t>& positions, std::string text) {
    for (const auto n : positions)
      engine::TQsortIndexPut(engine::kPersons, n, -engine::TQsortIndexGet(engine::kPersons, n));
    marks(current()) = static_cast<std::int32_t>(positions.size());
    mark(current()) = std::move(text);
  }
};

TEST_F(Selections, AConditionOnTheBaseIndexWritesIndexTwoAndASecondReplacesIt) {
  run(command::kCondition, "Surname = \"Bakker\" OR Surname = \"Mol\"",
      "Surname = \"Bakker\" OR Surname = \"Mol\"");
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{kPieter, kGrietje, kJohanna, kGerrit}));
  EXPECT_EQ(selection(2), "Surname = \"Bakker\" OR Surname = \"Mol\"");
  run(command::kCondition, "Sex = \"F\"", "Sex = \"F\"");
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{kGrietje, kJohanna}));

  run(command::kAll);
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(entries().size(), std::size(kFamily));
  run(command::kAll);
  EXPECT_EQ(current(), 1) << "the base index stays";
}

TEST_F(Selections, MarksSurviveASelectionOnlyWhenTheyAreDescribed) {
  markEntries({kPieter, kJan}, "");
  run(command::kCondition, "", "Sex = \"M\"");
  EXPECT_EQ(marks(2), 0);
  for (const auto entry : entries()) EXPECT_GT(entry, 0);
  run(command::kAll);
  markEntries({kPieter, kJan}, "Marked one by one");
  run(command::kCondition, "", "Sex = \"M\"");
  EXPECT_EQ(entries().front(), -kJan);
  EXPECT_EQ(marks(2), 2);
  EXPECT_EQ(mark(2), "Marked one by one");
}

TEST_F(Selections, MarkModeMarksInsideTheCurrentIndex) {
  run(command::kCondition, "Born before 1851", "DVAL(BirthDate) < 18510101", kMarkMode);
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(entries().size(), std::size(kFamily));
  EXPECT_EQ(marks(1), 4);  // Jan, Pieter and Grietje, and Gerrit, whose birth is unknown
  EXPECT_EQ(mark(1), "Born before 1851");
  run(command::kInvertMarks, {}, {}, kMarkMode);
  EXPECT_EQ(marks(1), static_cast<std::int32_t>(std::size(kFamily)) - 4);
  EXPECT_EQ(mark(1), "NOT {Born before 1851}");
  run(command::kInvertMarks, {}, {}, kMarkMode);
  EXPECT_EQ(marks(1), 4);
  EXPECT_EQ(mark(1), "Born before 1851");
  run(command::kClearMarks, {}, {}, kMarkMode);
  EXPECT_EQ(marks(1), 0);
  for (const auto entry : entries()) EXPECT_GT(entry, 0);
}

TEST_F(Selections, InvertingASelectionTakesTheRestOfTheBaseIndex) {
  run(command::kCondition, "NOT {Surname = \"Berg\"}", "NOT {Surname = \"Berg\"}");
  ASSERT_EQ(current(), 2);
  run(command::kInvert);
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(selection(2), "Surname = \"Berg\"");
  EXPECT_EQ(entries(),
            (std::vector<std::int32_t>{kJan, kWillem, kHendrik, kTrijntje, kKees, kKlaas, kOtherKees}));
}

TEST_F(Selections, TheTextSearchLooksInEveryFieldExactlyOrInside) {
  run(command::kText, "=kees");
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{kKees, kOtherKees}));
  EXPECT_EQ(selection(2), "Caption");
  run(command::kAll);
  run(command::kText, "ee");
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{kKees, kOtherKees})) << "Kees, and no other field holds ee";
  run(command::kAll);
  run(command::kText, "Vries");
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{kMaria, kWillem}))
      << "Willem's mother is shown by her name";
}

TEST_F(Selections, FindingMovesToTheNextEntryThatMeetsTheCondition) {
  const std::string code = compiledCondition("Surname = \"Berg\"").value();
  std::string text;
  const struct {
    std::int32_t from, found;
  } cases[] = {{1, kJan}, {2, kWillem}, {12, kOtherKees}, {14, 0}, {99, 0}};
  for (const auto& [from, found] : cases) {
    std::int32_t position = from;
    SelectieUitvoer(engine::kPersons, command::kFind, text, code, "", position, engine::kPersons);
    EXPECT_EQ(position, found) << from;
  }
}

TEST_F(Selections, TheFamilyOfTheCurrentPersonIsWalkedOnTheIndexFiles) {
  engine::TABEL[engine::kPersons].HUIDIGRECORD = kTrijntje;
  run("GENEA 1", "Ancestors");
  EXPECT_EQ(entries(),
            (std::vector<std::int32_t>{kJan, kMaria, kPieter, kGrietje, kWillem, kJohanna, kTrijntje}));
  run(command::kAll);
  engine::TABEL[engine::kPersons].HUIDIGRECORD = kJan;
  run("GENEA 16");
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{kJan, kMaria, kAnna, kWillem, kHendrik}));
  run(command::kAll);
  run("GENEA 5");
  EXPECT_EQ(current(), 1) << "a choice without walks selects nobody, and the empty index gives way";
  EXPECT_EQ(entries().size(), std::size(kFamily));
}

TEST_F(Selections, MarkedRecordsWithTheirPartnersAndTheRangeOfNumberedCommands) {
  markEntries({kWillem}, "Marked one by one");
  run("GEMARKEERD 1");
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{-kWillem, kJohanna}));
  run(command::kAll);
  run("GEMARKEERD 100");
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{-kWillem})) << "100 lies in the range and names no walks";
}

}  // namespace
}  // namespace tolbrix::records

namespace tolbrix::records {
namespace {

TEST_F(Selections, DeletedRecordsLeaveEverySortIndexInOnePass) {
  markEntries({kJan, kWillem}, "Marked one by one");
  run(command::kCondition, "", "Surname = \"Berg\"");
  ASSERT_EQ(current(), 2);
  EXPECT_EQ(marks(2), 2);
  removeFromSortIndexes(engine::kPersons, {kJan, kWillem, kPieter});
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{kHendrik, kTrijntje, kKees, kKlaas, kOtherKees}));
  EXPECT_EQ(marks(2), 0);
  EXPECT_EQ(mark(2), "") << "no marks are left to describe";
  run(command::kAll);
  EXPECT_EQ(entries().size(), std::size(kFamily) - 3);
  EXPECT_EQ(marks(1), 0);
}

}  // namespace
}  // namespace tolbrix::records
