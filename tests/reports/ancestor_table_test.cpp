#include "reports/ancestors/ancestor_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tolbrix::reports {
namespace {

// A small genealogy of parent links.
class Family : public AncestorSource {
 public:
  Family(std::map<RecordNumber, Parents> parents) : parents_(std::move(parents)) {}
  Parents parentsOf(RecordNumber person) override {
    const auto found = parents_.find(person);
    return found == parents_.end() ? Parents{} : found->second;
  }
  bool followed(RecordNumber parent) override { return !left_out.contains(parent); }
  bool cancelRequested() override { return --polls_left == 0; }
  std::set<RecordNumber> left_out;
  int polls_left = -1;

 private:
  std::map<RecordNumber, Parents> parents_;
};

// Ancestor numbers found independently: father 2n, mother 2n + 1, every path from the root.
void numbersByPath(Family& family, RecordNumber person, std::uint64_t n, int g, int most,
                   std::multimap<RecordNumber, std::uint64_t>& out) {
  out.insert({person, n});
  if (g == most) return;
  const Parents p = family.parentsOf(person);
  if (p.father > 0) numbersByPath(family, p.father, 2 * n, g + 1, most, out);
  if (p.mother > 0) numbersByPath(family, p.mother, 2 * n + 1, g + 1, most, out);
}

std::multimap<RecordNumber, std::uint64_t> numbersInTable(const AncestorTable& table) {
  std::multimap<RecordNumber, std::uint64_t> out;
  for (Position p = 1; p <= table.positions(); ++p) out.insert({table.at(p).person, table.number(p, 1)});
  return out;
}

// 1's parents 2 and 3 are first cousins: 2's father 4 and 3's mother 7 are children of 8 and 9.
Family cousinMarriage() {
  return Family({{1, {2, 3}}, {2, {4, 5}}, {3, {6, 7}}, {4, {8, 9}}, {7, {8, 9}}, {8, {10, 0}}});
}

TEST(AncestorTable, RootWithParentsLiesBetweenThem) {
  Family family({{1, {2, 3}}});
  const BuildOutcome built = buildAncestorTable({.root = 1, .line = {}}, family);
  ASSERT_EQ(built.end, BuildEnd::Built);
  const AncestorTable& t = built.table;
  ASSERT_EQ(t.positions(), 3);
  EXPECT_EQ(t.rootPosition(), 2);
  EXPECT_EQ(t.deepestGeneration(), 2);
  const struct {
    Position p;
    RecordNumber person;
    Position child;
    int generation;
  } cases[] = {{1, 2, 2, 2}, {2, 1, 0, 1}, {3, 3, 2, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(t.at(c.p).person, c.person) << c.p;
    EXPECT_EQ(t.at(c.p).child, c.child) << c.p;
    EXPECT_EQ(t.at(c.p).generation, c.generation) << c.p;
  }
}

TEST(AncestorTable, RepeatedInFullNumbersAgreeWithEveryPath) {
  Family family = cousinMarriage();
  const BuildOutcome built =
      buildAncestorTable({.root = 1, .onceOnly = false, .repeatInFull = true, .line = {}}, family);
  ASSERT_EQ(built.end, BuildEnd::Built);
  std::multimap<RecordNumber, std::uint64_t> expected;
  numbersByPath(family, 1, 1, 1, kMostGenerations, expected);
  EXPECT_EQ(numbersInTable(built.table), expected);
  // 8 appears twice; the first one met stays the main occurrence.
  EXPECT_EQ(built.table.occurrenceCount(), static_cast<std::int64_t>(expected.size()));
}

TEST(AncestorTable, CollapsedAncestorsKeepTheirBranchOnceUnderTheNearestOccurrence) {
  // 9 is the father's father's mother (generation 4) and the mother's mother (generation 3).
  Family family({{1, {2, 3}}, {2, {4, 0}}, {4, {0, 9}}, {3, {0, 9}}, {9, {20, 21}}});
  const BuildOutcome built = buildAncestorTable({.root = 1, .line = {}}, family);
  ASSERT_EQ(built.end, BuildEnd::Built);
  EXPECT_TRUE(built.secondPass);
  const AncestorTable& t = built.table;
  int mainNines = 0, repeatedNines = 0, grandparentsOfNine = 0;
  for (Position p = 1; p <= t.positions(); ++p) {
    const Occurrence& o = t.at(p);
    if (o.person == 9) (o.repeated ? repeatedNines : mainNines)++;
    if (o.person == 20 || o.person == 21) {
      ++grandparentsOfNine;
      EXPECT_EQ(t.at(o.child).generation, 3);
    }
  }
  EXPECT_EQ(mainNines, 1);
  EXPECT_EQ(repeatedNines, 1);
  EXPECT_EQ(grandparentsOfNine, 2);
  EXPECT_EQ(t.positions(), 8);
  EXPECT_EQ(t.personCount(), 7);  // 1, 2, 3, 4, 9, 20 and 21
  EXPECT_EQ(t.at(t.mainPosition(9)).generation, 3);
}

TEST(AncestorTable, OncePerPersonInTheCousinMarriage) {
  Family family = cousinMarriage();
  const BuildOutcome built = buildAncestorTable({.root = 1, .line = {}}, family);
  ASSERT_EQ(built.end, BuildEnd::Built);
  const AncestorTable& t = built.table;
  std::set<RecordNumber> mains;
  for (Position p = 1; p <= t.positions(); ++p) {
    if (!t.at(p).repeated) {
      EXPECT_TRUE(mains.insert(t.at(p).person).second) << t.at(p).person;
    }
  }
  EXPECT_EQ(mains, (std::set<RecordNumber>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Whatever the collapse, the main occurrence carries the lowest number of every path.
  std::multimap<RecordNumber, std::uint64_t> paths;
  numbersByPath(family, 1, 1, 1, kMostGenerations, paths);
  for (RecordNumber person : mains)
    EXPECT_EQ(t.number(t.mainPosition(person), 1), paths.find(person)->second) << person;
}

TEST(AncestorTable, OwnAncestorIsALoop) {
  Family family({{1, {2, 3}}, {2, {4, 0}}, {4, {1, 0}}});
  const BuildOutcome built = buildAncestorTable({.root = 1, .line = {}}, family);
  EXPECT_EQ(built.end, BuildEnd::Loop);
  EXPECT_EQ(built.loopPerson, 1);
  EXPECT_EQ(built.table.positions(), 0);
}

TEST(AncestorTable, EscGivesNoTable) {
  Family family = cousinMarriage();
  family.polls_left = 4;
  const BuildOutcome built = buildAncestorTable({.root = 1, .line = {}}, family);
  EXPECT_EQ(built.end, BuildEnd::Cancelled);
  EXPECT_EQ(built.table.positions(), 0);
}

TEST(AncestorTable, LimitsAndFilters) {
  const struct {
    const char* name;
    AncestorRules rules;
    std::set<RecordNumber> leftOut;
    std::set<RecordNumber> placed;
  } cases[] = {
      {"one generation", {.root = 1, .generations = 1, .line = {}}, {}, {1}},
      {"stored count too large",
       {.root = 1, .generations = 99, .line = {}},
       {},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"folded father", {.root = 1, .line = {}}, {2}, {1, 3, 6, 7, 8, 9, 10}},
      {"fathers' line", {.root = 1, .line = LineChoice::Fathers}, {}, {1, 2, 3, 4, 5, 8, 9, 10}},
      {"mothers' line", {.root = 1, .line = LineChoice::Mothers}, {}, {1, 2, 3, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    Family family = cousinMarriage();
    family.left_out = c.leftOut;
    const BuildOutcome built = buildAncestorTable(c.rules, family);
    ASSERT_EQ(built.end, BuildEnd::Built) << c.name;
    std::set<RecordNumber> placed;
    for (Position p = 1; p <= built.table.positions(); ++p) placed.insert(built.table.at(p).person);
    EXPECT_EQ(placed, c.placed) << c.name;
  }
}

TEST(AncestorTable, FathersThenMotherFollowsAWifeWhereHerHusbandsLineEnds) {
  // 2 has no parents, so his wife 3's parents are followed.
  Family family({{1, {2, 3}}, {3, {6, 7}}});
  const BuildOutcome built = buildAncestorTable({.root = 1, .line = LineChoice::FathersThenMother}, family);
  EXPECT_EQ(built.table.positions(), 5);
  Family withFathers({{1, {2, 3}}, {2, {4, 5}}, {3, {6, 7}}});
  const BuildOutcome stopped =
      buildAncestorTable({.root = 1, .line = LineChoice::FathersThenMother}, withFathers);
  EXPECT_EQ(stopped.table.positions(), 5);
  EXPECT_FALSE(stopped.table.placed(6));
}

TEST(AncestorTable, HighestRootNumber) {
  const struct {
    int deepest;
    std::uint64_t highest;
  } cases[] = {{60, 1}, {40, 1048576}, {29, 2147483647}, {20, 2147483647}};
  for (const auto& [deepest, highest] : cases) EXPECT_EQ(highestRootNumber(deepest), highest) << deepest;
}

TEST(AncestorTable, GenerationOrderRunsTopToBottomWithinAGeneration) {
  Family family({{1, {2, 3}}, {2, {4, 5}}, {3, {6, 7}}});
  const AncestorTable t = buildAncestorTable({.root = 1, .line = {}}, family).table;
  std::vector<RecordNumber> order, oldest;
  for (Position p : t.byGeneration(false)) order.push_back(t.at(p).person);
  for (Position p : t.byGeneration(true)) oldest.push_back(t.at(p).person);
  EXPECT_EQ(order, (std::vector<RecordNumber>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(oldest, (std::vector<RecordNumber>{4, 5, 6, 7, 2, 3, 1}));
}

}  // namespace
}  // namespace tolbrix::reports
