// The family walks against plain definitions of each family on a small tree that has a
// marriage of cousins and, through a data error, a loop: a man entered as his own grandfather.
#include "records/select/family_walks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace tolbrix::records {
namespace {

using People = std::set<std::int32_t>;

//   1 x 2                      9 x 10
//   |                          |
//   3 x 4        5 x 6         11 (x 12)
//   |            |
//   7 (cousin) x 8 (cousin: 5 is a child of 1 and 2 as well)
//   |
//   13, 14
// The loop: 15's father is 16 and 16's father is 15.
class Tree final : public FamilySource {
 public:
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> parent{
      {3, {1, 2}},  {5, {1, 2}},   {7, {3, 4}},   {8, {5, 6}},  {13, {7, 8}},
      {14, {7, 8}}, {11, {9, 10}}, {15, {16, 0}}, {16, {15, 0}}};
  std::vector<std::pair<std::int32_t, std::int32_t>> couples{{1, 2}, {3, 4},  {5, 6},
                                                             {7, 8}, {9, 10}, {11, 12}};

  std::pair<std::int32_t, std::int32_t> parents(std::int32_t p) override {
    const auto found = parent.find(p);
    return found == parent.end() ? std::pair<std::int32_t, std::int32_t>{0, 0} : found->second;
  }
  std::vector<std::int32_t> children(std::int32_t p) override {
    std::vector<std::int32_t> found;
    for (const auto& [child, pair] : parent)
      if (pair.first == p || pair.second == p) found.push_back(child);
    return found;
  }
  std::vector<std::int32_t> partners(std::int32_t p) override {
    std::vector<std::int32_t> found;
    for (const auto& [a, b] : couples) {
      if (a == p) found.push_back(b);
      if (b == p) found.push_back(a);
    }
    return found;
  }
};

// The plain definitions, as sets built by fixed points.
People closure(Tree& tree, People from, bool up) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto p : People(from)) {
      std::vector<std::int32_t> next;
      if (up) {
        next = {tree.parents(p).first, tree.parents(p).second};
      } else {
        next = tree.children(p);
      }
      for (const auto n : next)
        if (n > 0) grew |= from.insert(n).second;
    }
  }
  return from;
}
People ancestors(Tree& t, std::int32_t p) {
  return closure(t, {p}, true);
}
People descendants(Tree& t, std::int32_t p) {
  return closure(t, {p}, false);
}
People childrenOf(Tree& t, const People& of) {
  People found;
  for (const auto p : of)
    for (const auto c : t.children(p)) found.insert(c);
  return found;
}
People partnersOf(Tree& t, const People& of) {
  People found;
  for (const auto p : of)
    for (const auto q : t.partners(p)) found.insert(q);
  return found;
}
People parentsOf(Tree& t, const People& of) {
  People found;
  for (const auto p : of) {
    if (t.parents(p).first > 0) found.insert(t.parents(p).first);
    if (t.parents(p).second > 0) found.insert(t.parents(p).second);
  }
  return found;
}
People joined(std::initializer_list<People> sets) {
  People all;
  for (const auto& s : sets) all.insert(s.begin(), s.end());
  return all;
}

// The whole tree is listed: every stage may start from anyone.
const std::vector<std::int32_t> kListed = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

People walked(Tree& tree, int choice, std::int32_t start) {
  WalkSets sets;
  walkFamily(tree, sets, choice, start, kListed);
  People found;
  for (const auto p : kListed)
    if (sets.result.has(p)) found.insert(p);
  return found;
}

People expectedFamily(Tree& t, int choice, std::int32_t s) {
  const People a = ancestors(t, s), d = descendants(t, s);
  const People aChildren = childrenOf(t, a), aChildPartners = partnersOf(t, aChildren);
  const People withPartners = joined({a, aChildren, aChildren, aChildPartners});
  People descendantsOfAncestors;
  for (const auto p : a) descendantsOfAncestors = joined({descendantsOfAncestors, descendants(t, p)});
  const People blood = joined({a, descendantsOfAncestors});
  const People own = joined({{s}, partnersOf(t, {s}), childrenOf(t, {s})});
  switch (choice) {
    case 1:
      return a;
    case 2:
      return joined({a, aChildren});
    case 3:
      return joined({a, aChildren, aChildPartners, aChildren});
    case 4:
      return joined({withPartners, parentsOf(t, aChildPartners)});
    case 6:
      return d;
    case 7:
      return joined({d, partnersOf(t, d)});
    case 8:
      return joined({d, partnersOf(t, d), parentsOf(t, partnersOf(t, d))});
    case 10:
      return blood;
    case 11:
      return joined({blood, partnersOf(t, blood)});
    case 12:
      return joined({blood, partnersOf(t, blood), parentsOf(t, partnersOf(t, blood))});
    case 16:
      return own;
    case 17:
      return joined({own, parentsOf(t, {s}), parentsOf(t, partnersOf(t, {s}))});
    case 18:
      return joined({own, partnersOf(t, childrenOf(t, {s}))});
    case 19:
      return joined(
          {own, parentsOf(t, {s}), parentsOf(t, partnersOf(t, {s})), partnersOf(t, childrenOf(t, {s}))});
    default:
      return {};
  }
}

// Everyone connected through parents, children and partners.
People connected(Tree& t, std::int32_t s) {
  People all{s};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto p : People(all)) {
      for (const auto n : joined({ancestors(t, p), descendants(t, p), partnersOf(t, {p})}))
        grew |= all.insert(n).second;
    }
  }
  return all;
}

TEST(FamilyWalks, EachChoiceGivesTheSetOfItsPlainDefinition) {
  Tree tree;
  for (const std::int32_t start : {13, 7, 8, 1, 11, 15}) {
    for (const int choice : {1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 16, 17, 18, 19}) {
      EXPECT_EQ(walked(tree, choice, start), expectedFamily(tree, choice, start))
          << "choice " << choice << " from " << start;
    }
    EXPECT_EQ(walked(tree, 14, start), connected(tree, start)) << "choice 14 from " << start;
  }
}

TEST(FamilyWalks, ChoicesWithoutWalksFindNobody) {
  Tree tree;
  for (const int choice : {5, 9, 13, 15, 20, 99}) EXPECT_TRUE(walked(tree, choice, 13).empty()) << choice;
}

TEST(FamilyWalks, TheCousinsShareTheirGrandparentsOnce) {
  Tree tree;
  WalkSets sets;
  walkAncestors(tree, sets, 13);
  EXPECT_EQ(sets.added, 9) << "13, its parents 7 and 8, their parents 3 to 6, and 1 and 2 once";
}

TEST(FamilyWalks, AVeryDeepPedigreeIsWalkedWithoutRecursion) {
  Tree tree;
  tree.parent.clear();
  constexpr std::int32_t kGenerations = 200000;
  for (std::int32_t p = 1; p < kGenerations; ++p) tree.parent[p] = {p + 1, 0};
  WalkSets sets;
  walkAncestors(tree, sets, 1);
  EXPECT_EQ(sets.added, kGenerations);
}

TEST(FamilyWalks, EscStopsEveryFurtherStep) {
  Tree tree;
  WalkSets sets;
  int steps = 0;
  sets.escPressed = [&steps] { return ++steps > 3; };
  walkFamily(tree, sets, 14, 13, kListed);
  EXPECT_TRUE(sets.stopped);
  EXPECT_LE(sets.added, 3);
}

TEST(FamilyWalks, MarkedRecordsWithRelativesFollowTheTableOfWalkBits) {
  Tree tree;
  const struct {
    int choice;
    People expected;
  } cases[] = {
      {1, {7, 8}},                      // 7 and its partner 8
      {2, {7, 3, 4}},                   // and its parents
      {4, {7, 13, 14}},                 // and its children
      {5, {7}},                         // the marked record alone
      {7, {7, 8, 3, 4, 13, 14, 5, 6}},  // partners, parents, children, parents of partners
      {8, {7, 8, 13, 14}},              // partners of the children: none
      {100, {7}},                       // no walks
  };
  for (const auto& [choice, expected] : cases) {
    WalkSets sets;
    walkMarked(tree, sets, markedWalkBits(choice), {7}, kListed);
    People found;
    for (const auto p : kListed)
      if (sets.result.has(p)) found.insert(p);
    EXPECT_EQ(found, expected) << choice;
  }
}

}  // namespace
}  // namespace tolbrix::records
