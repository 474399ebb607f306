#include "reports/descendants/descendant_runs.h"

#include <gtest/gtest.h>

#include <map>

namespace tolbrix::reports::descendants {
namespace {

// 1 and 2 have 3; 3 marries 4, a granddaughter of 1 through 5, and they have 6.
class Small : public DescendantSource {
 public:
  std::vector<Marriage> marriagesOf(RecordNumber p) override {
    std::vector<Marriage> out;
    for (const Marriage& m : marriages_)
      if (m.husband == p || m.wife == p) out.push_back(m);
    return out;
  }
  std::vector<Child> childrenOf(RecordNumber p) override {
    std::vector<Child> out;
    for (const Child& c : children_)
      if (c.father == p || c.mother == p) out.push_back(c);
    return out;
  }
  bool male(RecordNumber p) override { return p == 1 || p == 3 || p == 5; }
  std::string surnameOf(RecordNumber) override { return {}; }
  RecordNumber marriageOfPair(RecordNumber h, RecordNumber w) override {
    for (const Marriage& m : marriages_)
      if (m.husband == h && m.wife == w) return m.relation;
    return 0;
  }

 private:
  std::vector<Marriage> marriages_{{10, 1, 2, 100}, {11, 3, 4, 300}};
  std::vector<Child> children_{{3, 1, 2, true, 200},
                               {5, 1, 2, true, 210},
                               {7, 5, 0, false, 250},
                               {4, 7, 0, false, 280},
                               {6, 3, 4, true, 400}};
};

DescendantTree tree() {
  Small family;
  return buildDescendantTree({.root = 1}, family).tree;
}

TEST(DescendantSelection, EachOrderListsEveryPersonOnceButTheWalk) {
  const DescendantTree t = tree();
  const std::vector<RecordNumber> byGeneration = selectionOf(t, DescendantOrder::ByGeneration, {});
  EXPECT_EQ(byGeneration, (std::vector<RecordNumber>{1, 2, 3, 5, 6, 7, 4}));
  // Walk order: 4 is met as 3's wife before she is visited as 7's daughter.
  EXPECT_EQ(selectionOf(t, DescendantOrder::WalkOrder, {}), (std::vector<RecordNumber>{1, 2, 3, 6, 5, 7, 4}));
  EXPECT_EQ(selectionOf(t, DescendantOrder::SortIndex, {9, 6, 1, 4, 8, 2}),
            (std::vector<RecordNumber>{6, 1, 4, 2}));
}

TEST(DescendantRunList, MarksPartnersAndRepeats) {
  const DescendantTree t = tree();
  const std::vector<RunEntry> walk = runListOf(t, DescendantOrder::WalkOrder, 1, {});
  // 4 is 3's wife before she is visited as 7's daughter, and then stands beside 3 again.
  const std::vector<RunEntry> expected{
      {1, 0}, {2, kRunPartner}, {3, 0}, {4, kRunPartner | kRunRepeated}, {6, 0},
      {5, 0}, {7, 0},           {4, 0}, {3, kRunPartner | kRunRepeated}};
  EXPECT_EQ(walk, expected);
  const std::vector<RunEntry> sorted = runListOf(t, DescendantOrder::SortIndex, 1, {2, 4, 6});
  EXPECT_EQ(sorted, (std::vector<RunEntry>{{2, kRunPartner}, {4, 0}, {6, 0}}));
  const std::vector<RunEntry> byGeneration{{1, 0}, {2, kRunPartner}, {3, 0}, {4, kRunPartner | kRunRepeated},
                                           {5, 0}, {6, 0},           {7, 0}, {3, kRunPartner | kRunRepeated},
                                           {4, 0}};
  EXPECT_EQ(runListOf(t, DescendantOrder::ByGeneration, 1, {}), byGeneration);
}

}  // namespace
}  // namespace tolbrix::reports::descendants
