#include "reports/descendants/descendant_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace tolbrix::reports::descendants {
namespace {

using namespace cell;

struct Person {
  RecordNumber father = 0, mother = 0;
  bool male = false;
  std::int32_t born = 0;
  std::string surname{};
};

// A small genealogy of persons and marriages, kept as the indexes would answer.
class Genealogy : public DescendantSource {
 public:
  void person(RecordNumber n, Person p) { persons_[n] = std::move(p); }
  void marry(RecordNumber relation, RecordNumber husband, RecordNumber wife, std::int32_t day = 0) {
    marriages_[relation] = {relation, husband, wife, day};
  }
  std::vector<Marriage> marriagesOf(RecordNumber p) override {
    std::vector<Marriage> found;
    for (const auto& [n, m] : marriages_)
      if (m.husband == p || m.wife == p) found.push_back(m);
    return found;
  }
  std::vector<Child> childrenOf(RecordNumber p) override {
    std::vector<Child> found;
    for (const auto& [n, c] : persons_)
      if (c.father == p || c.mother == p) found.push_back({n, c.father, c.mother, c.male, c.born});
    return found;
  }
  bool male(RecordNumber p) override { return persons_[p].male; }
  std::string surnameOf(RecordNumber p) override { return persons_[p].surname; }
  RecordNumber marriageOfPair(RecordNumber husband, RecordNumber wife) override {
    for (const auto& [n, m] : marriages_)
      if (m.husband == husband && m.wife == wife) return n;
    return 0;
  }
  bool folded(RecordNumber p) override { return folded_away.contains(p); }
  bool cancelRequested() override { return --polls_left == 0; }

  std::set<RecordNumber> folded_away;
  int polls_left = -1;
  std::map<RecordNumber, Person> persons_;

 private:
  std::map<RecordNumber, Marriage> marriages_;
};

// 1 and 2 have 3 and 4; 3 marries 5 and has 7, 4 marries 6 and has 8; the cousins 7 and 8 marry
// and have 9.
Genealogy cousins() {
  Genealogy g;
  g.person(1, {.male = true});
  g.person(2, {});
  g.person(3, {.father = 1, .mother = 2, .male = true, .born = 1000});
  g.person(4, {.father = 1, .mother = 2, .born = 2000});
  g.person(5, {});
  g.person(6, {.male = true});
  g.person(7, {.father = 3, .mother = 5, .male = true, .born = 3000});
  g.person(8, {.father = 6, .mother = 4, .born = 3100});
  g.person(9, {.father = 7, .mother = 8, .male = true, .born = 4000});
  g.marry(101, 1, 2, 500);
  g.marry(102, 3, 5, 2500);
  g.marry(103, 6, 4, 2600);
  g.marry(104, 7, 8, 3500);
  return g;
}

DescendantTree built(Genealogy& g, DescendantRules rules) {
  DescendantOutcome outcome = buildDescendantTree(rules, g);
  EXPECT_EQ(outcome.end, BuildEnd::Built);
  return std::move(outcome.tree);
}

// Every cell of the tree that holds a person, with its place.
struct Placed {
  int generation;
  Row row;
  TreeCell cell;
};
std::vector<Placed> cellsOf(const DescendantTree& tree) {
  std::vector<Placed> out;
  for (int g = 1; g <= kMostGenerations; ++g)
    for (Row r = 1; r <= tree.height(); ++r)
      if (tree.at(g, r).person != 0) out.push_back({g, r, tree.at(g, r)});
  return out;
}

// What must hold of any tree with partners shown, checked against the genealogy itself: the
// descendants are exactly those reachable through children; every person placed has one place
// that is not a repeat; every generation numbers its persons 1, 2, 3, ... without gaps.
void expectSound(Genealogy& g, const DescendantTree& tree, RecordNumber root) {
  std::set<RecordNumber> reachable{root};
  std::set<std::pair<RecordNumber, int>> depths{{root, 1}};
  std::vector<std::pair<RecordNumber, int>> todo{{root, 1}};
  while (!todo.empty()) {
    const auto [p, d] = todo.back();
    todo.pop_back();
    for (const Child& c : g.childrenOf(p)) {
      reachable.insert(c.person);
      if (depths.insert({c.person, d + 1}).second) todo.push_back({c.person, d + 1});
    }
  }
  std::map<RecordNumber, int> unrepeated;
  for (const Placed& p : cellsOf(tree))
    if (!(p.cell.flags & (kRepeated | kLaterFamily))) ++unrepeated[p.cell.person];
  std::map<int, std::vector<std::int32_t>> sequences;
  for (const auto& [person, count] : unrepeated) {
    EXPECT_EQ(count, 1) << "person " << person;
    const TreeNumber n = tree.numberOf(person);
    EXPECT_EQ(n.descendant, reachable.contains(person)) << "person " << person;
    sequences[n.generation].push_back(n.sequence);
    if (n.descendant) {
      EXPECT_TRUE(depths.contains({person, n.generation}))
          << "person " << person << " in generation " << n.generation;
    }
  }
  for (const RecordNumber person : reachable) EXPECT_TRUE(tree.descendant(person)) << "person " << person;
  for (auto& [generation, numbers] : sequences) {
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i)
      EXPECT_EQ(numbers[i], static_cast<std::int32_t>(i + 1)) << "generation " << generation;
  }
}

TEST(DescendantTree, CoupleWithTwoChildrenStandsBesideThem) {
  Genealogy g;
  g.person(1, {.male = true});
  g.person(2, {});
  g.person(3, {.father = 1, .mother = 2, .male = true, .born = 1000});
  g.person(4, {.father = 1, .mother = 2, .born = 2000});
  g.marry(100, 1, 2, 500);
  const DescendantTree tree = built(g, {.root = 1});
  const struct {
    int generation;
    Row row;
    RecordNumber person;
    std::uint16_t flags;
  } expected[] = {
      {1, 1, 1, kMale | kCouple | kChildrenFollow | (1 << kMarriageNumberShift)},
      {1, 2, 2, 1 << kMarriageNumberShift},
      {2, 1, 3, kSiblingLine | kFirstChild | kMale},
      {2, 2, 4, kSiblingLine | kLastChild},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(tree.at(e.generation, e.row).person, e.person) << e.generation << "," << e.row;
    EXPECT_EQ(tree.at(e.generation, e.row).flags, e.flags) << e.generation << "," << e.row;
  }
  EXPECT_EQ(tree.height(), 2);
  EXPECT_EQ(tree.deepestGeneration(), 2);
  EXPECT_EQ(tree.firstRow(), 1);
  EXPECT_EQ(tree.walk(), (std::vector<RecordNumber>{1, -2, 3, 4}));
  EXPECT_EQ(tree.numberOf(2).sequence, 2);
  EXPECT_FALSE(tree.numberOf(2).descendant);
  EXPECT_EQ(tree.numberOf(1).family, 1);
}

TEST(DescendantTree, CousinMarriageNumbersEachDescendantOnce) {
  Genealogy g = cousins();
  const DescendantTree tree = built(g, {.root = 1});
  expectSound(g, tree, 1);
  EXPECT_EQ(tree.deepestGeneration(), 4);
  EXPECT_EQ(tree.visits()[3], 2);  // 7, and 8 again as a descendant
  EXPECT_EQ(tree.numberOf(9).generation, 4);
  // 8 was first placed as 7's wife; her number is the one of her own descendant row.
  EXPECT_TRUE(tree.numberOf(8).descendant);
  EXPECT_EQ(tree.numberOf(8).sequence, 2);
}

TEST(DescendantTree, RandomGenealogiesWithIntermarriageStaySound) {
  std::mt19937 random(12);
  for (int round = 0; round < 20; ++round) {
    Genealogy g;
    g.person(1, {.male = true});
    g.person(2, {});
    g.marry(1, 1, 2);
    RecordNumber next = 3, relation = 2;
    std::vector<RecordNumber> couples{1};
    std::map<RecordNumber, std::pair<RecordNumber, RecordNumber>> pairs{{1, {1, 2}}};
    for (int step = 0; step < 60; ++step) {
      const auto [father, mother] = pairs[couples[random() % couples.size()]];
      const RecordNumber child = next++;
      const bool male = random() % 2;
      g.person(child, {.father = father,
                       .mother = mother,
                       .male = male,
                       .born = static_cast<std::int32_t>(random() % 3 == 0 ? 0 : 1000 + random() % 50)});
      // Marry the child to an outsider or, now and then, to another descendant of the other sex.
      RecordNumber spouse = 0;
      for (const auto& [n, p] : g.persons_)
        if (n != child && p.male != male && p.father != 0 && p.father != father && random() % 4 == 0)
          spouse = n;
      if (spouse == 0) {
        spouse = next++;
        g.person(spouse, {.male = !male});
      }
      const RecordNumber husband = male ? child : spouse, wife = male ? spouse : child;
      g.marry(relation, husband, wife, static_cast<std::int32_t>(2000 + random() % 100));
      pairs[relation] = {husband, wife};
      couples.push_back(relation++);
    }
    DescendantOutcome outcome = buildDescendantTree({.root = 1}, g);
    ASSERT_EQ(outcome.end, BuildEnd::Built) << "round " << round;
    expectSound(g, outcome.tree, 1);
  }
}

TEST(DescendantTree, PersonAloneHasOneRow) {
  Genealogy g;
  g.person(1, {});
  const DescendantTree tree = built(g, {.root = 1});
  EXPECT_EQ(tree.height(), 1);
  EXPECT_EQ(tree.deepestGeneration(), 1);
  EXPECT_EQ(tree.visitCount(), 1);
  EXPECT_EQ(tree.walk().size(), 1u);
  EXPECT_EQ(tree.at(1, 1).person, 1);
}

TEST(DescendantTree, SecondMarriageRepeatsThePersonUnnumbered) {
  Genealogy g;
  g.person(1, {.male = true});
  g.person(2, {});
  g.person(3, {});
  g.person(4, {.father = 1, .mother = 3, .born = 900});
  g.marry(10, 1, 2, 100);
  g.marry(11, 1, 3, 200);
  const DescendantTree tree = built(g, {.root = 1});
  std::vector<Placed> rows;
  for (const Placed& p : cellsOf(tree))
    if (p.cell.person == 1) rows.push_back(p);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cell.flags & (kRepeated | kLaterFamily), 0);
  EXPECT_EQ(rows[1].cell.flags & (kRepeated | kLaterFamily), kRepeated | kLaterFamily);
  EXPECT_EQ(rows[1].cell.marriageNumber(), 2);
  EXPECT_TRUE(rows[0].cell.flags & kSeveralFamilies);
  // Two couples: the root carries the bits that end the line between his families.
  EXPECT_EQ(rows[0].cell.flags & kChildBits, kOnlyChild);
  EXPECT_EQ(tree.numberOf(1).sequence, 1);
  EXPECT_EQ(tree.numberOf(4).generation, 2);
  expectSound(g, tree, 1);
}

TEST(DescendantTree, OwnDescendantEndsTheBuildWithThePerson) {
  Genealogy g;
  g.person(1, {.father = 3, .male = true});
  g.person(2, {.father = 1, .male = true});
  g.person(3, {.father = 2, .male = true});
  const DescendantOutcome outcome = buildDescendantTree({.root = 1}, g);
  EXPECT_EQ(outcome.end, BuildEnd::Loop);
  EXPECT_EQ(outcome.loopPerson, 1);
}

TEST(DescendantTree, EscEndsTheBuildWithoutTree) {
  Genealogy g = cousins();
  g.polls_left = 3;
  EXPECT_EQ(buildDescendantTree({.root = 1}, g).end, BuildEnd::Cancelled);
}

TEST(DescendantTree, ChildOfNoKnownParentFormsAFamilyOfHisOwn) {
  // Partners left out, a father of unknown sex and no mother: the child's pair is empty.
  Genealogy g;
  g.person(1, {});
  g.person(2, {.father = 1, .born = 10});
  g.person(3, {.father = 1, .born = 20});
  const DescendantTree tree = built(g, {.root = 1, .partners = false});
  EXPECT_EQ(tree.deepestGeneration(), 2);
  EXPECT_EQ(tree.visits()[2], 2);
  EXPECT_TRUE(tree.at(1, 1).flags & kChildrenFollow);
  EXPECT_FALSE(tree.at(1, 1).flags & kCouple);
}

TEST(DescendantTree, WithoutPartnersAllChildrenFormOneFamily) {
  Genealogy g = cousins();
  g.person(10, {.father = 1, .born = 5000});  // by another mother
  const DescendantTree tree = built(g, {.root = 1, .partners = false});
  for (const Placed& p : cellsOf(tree)) EXPECT_FALSE(p.cell.flags & kCouple) << p.cell.person;
  EXPECT_EQ(tree.visits()[2], 3);
  EXPECT_FALSE(tree.placed(2));
}

TEST(DescendantTree, LineJobFollowsTheChosenLine) {
  Genealogy g = cousins();
  for (RecordNumber n : {3, 7, 9}) g.persons_[n].surname = "Berg";
  g.persons_[8].surname = "Dal";
  const struct {
    LineRule rule;
    const char* names;
    std::set<RecordNumber> descendants;
  } cases[] = {
      {LineRule::Men, "", {1, 3, 4, 7, 9}},
      {LineRule::MenAndNamedWomen, "dal", {1, 3, 4, 7, 8, 9}},
      {LineRule::NamedOnly, "berg; x", {1, 3, 7, 9}},
  };
  for (const auto& c : cases) {
    const DescendantTree tree =
        built(g, {.root = 1, .job = DescendantJob::Line, .line = c.rule, .surnames = surnameList(c.names)});
    std::set<RecordNumber> found;
    for (RecordNumber n = 1; n <= 9; ++n)
      if (tree.descendant(n)) found.insert(n);
    EXPECT_EQ(found, c.descendants) << static_cast<int>(c.rule);
  }
}

TEST(DescendantTree, LineJobShowsAFathersChildrenAgain) {
  // In job 8 the children of a couple of two descendants also appear under the father.
  Genealogy g = cousins();
  const DescendantTree all = built(g, {.root = 1});
  const DescendantTree line = built(g, {.root = 1, .job = DescendantJob::Line, .line = LineRule::Men});
  auto visitsOf9 = [](const DescendantTree& t) { return std::count(t.walk().begin(), t.walk().end(), 9); };
  EXPECT_EQ(visitsOf9(all), 1);
  EXPECT_EQ(visitsOf9(line), 1);  // 8 is a woman: her line is not followed
}

TEST(DescendantTree, EntriesGoByDateThenMarriageFirstThenRecord) {
  Genealogy g;
  g.person(1, {.male = true});
  g.person(2, {});
  g.person(5, {.father = 1, .mother = 2, .born = 700});
  g.person(4, {.father = 1, .mother = 2, .born = 700});
  g.person(3, {.father = 1, .mother = 2, .born = 0});
  g.person(6, {.father = 1, .mother = 2, .born = 600});
  g.marry(10, 1, 2, 600);
  const DescendantTree tree = built(g, {.root = 1});
  std::vector<RecordNumber> order;
  for (RecordNumber n : tree.walk())
    if (n > 2) order.push_back(n);
  EXPECT_EQ(order, (std::vector<RecordNumber>{6, 4, 5, 3}));
}

TEST(DescendantTree, ManyUndatedChildrenKeepTheirOrder) {
  Genealogy g;
  g.person(1, {});
  for (RecordNumber n = 2; n <= 130; ++n) g.person(n, {.mother = 1});
  g.person(131, {.mother = 1, .born = 5});
  const DescendantTree tree = built(g, {.root = 1});
  std::vector<RecordNumber> expected{1, 131};
  for (RecordNumber n = 2; n <= 130; ++n) expected.push_back(n);
  EXPECT_EQ(tree.walk(), expected);
}

TEST(DescendantTree, GenerationLimitAndTrimming) {
  Genealogy g = cousins();
  EXPECT_EQ(built(g, {.root = 1, .generations = 1}).height(), 2);  // the root and his wife
  EXPECT_EQ(built(g, {.root = 1, .generations = 1}).deepestGeneration(), 1);
  EXPECT_EQ(built(g, {.root = 1, .generations = 10}).deepestGeneration(), 4);
  EXPECT_EQ(built(g, {.root = 1, .generations = 2}).visitCount(), 3);
}

TEST(DescendantTree, FoldedPersonsAreLeftOut) {
  Genealogy g = cousins();
  g.folded_away = {4};
  const DescendantTree tree = built(g, {.root = 1});
  EXPECT_FALSE(tree.placed(4));
  EXPECT_FALSE(tree.placed(6));
  EXPECT_TRUE(tree.placed(8));  // as 7's wife
  EXPECT_FALSE(tree.numberOf(8).descendant);
}

TEST(DescendantTree, NumbersStayWholeInCrowdedGenerations) {
  Genealogy g;
  g.person(1, {});
  constexpr RecordNumber kChildren = 9000;
  for (RecordNumber n = 2; n <= kChildren + 1; ++n) g.person(n, {.mother = 1, .born = n});
  DescendantRules rules{.root = 1};
  const DescendantTree tree = built(g, rules);
  EXPECT_EQ(tree.numberOf(kChildren + 1).sequence, kChildren);
}

TEST(SurnameList, KeepsEachTypedNameOnce) {
  const struct {
    const char* typed;
    const char* list;
  } cases[] = {{"", "|"}, {"berg", "|BERG|"}, {" berg , dal; ", "|BERG|DAL|"}, {"\"a,b\",c", "|\"A,B\"|C|"}};
  for (const auto& [typed, list] : cases) EXPECT_EQ(surnameList(typed), list) << typed;
  EXPECT_TRUE(surnameListed("|BERG|DAL|", "Dal "));
  EXPECT_FALSE(surnameListed("|BERG|", ""));
  EXPECT_FALSE(surnameListed("|BERGEN|", "Berg"));
}

}  // namespace
}  // namespace tolbrix::reports::descendants
