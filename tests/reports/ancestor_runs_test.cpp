#include "reports/ancestors/ancestor_runs.h"

#include <gtest/gtest.h>

#include <map>

namespace tolbrix::reports {
namespace {

// 1's parents 2 and 3 are cousins: 4 is 2's father and 3's mother's father both.
class Cousins : public AncestorSource {
 public:
  Parents parentsOf(RecordNumber p) override {
    static const std::map<RecordNumber, Parents> parents{{1, {2, 3}}, {2, {4, 5}}, {3, {6, 7}}, {7, {4, 5}}};
    const auto found = parents.find(p);
    return found == parents.end() ? Parents{} : found->second;
  }
  bool followed(RecordNumber) override { return true; }
  bool cancelRequested() override { return false; }
};

AncestorTable cousinTable() {
  Cousins family;
  return buildAncestorTable({.root = 1, .onceOnly = false, .line = {}}, family).table;
}

TEST(AncestorRunList, RunsEveryOccurrenceInAncestorOrderAndEachPersonOnceInSortOrder) {
  const AncestorTable t = cousinTable();
  const std::vector<AncestorRunEntry> all = ancestorRunList(t, true, false, {});
  ASSERT_EQ(all.size(), static_cast<std::size_t>(t.positions()));
  int repeated = 0;
  for (const AncestorRunEntry& e : all) {
    EXPECT_EQ(t.at(e.position).person, e.record);
    if (e.flags == 0x20) ++repeated;
  }
  EXPECT_EQ(repeated, 2);  // 4 and 5 a second time
  EXPECT_EQ(all.front().record, 1);

  const std::vector<AncestorRunEntry> sorted = ancestorRunList(t, false, false, {5, 4, 9, 1});
  EXPECT_EQ(sorted, (std::vector<AncestorRunEntry>{
                        {5, 0, t.mainPosition(5)}, {4, 0, t.mainPosition(4)}, {1, 0, t.mainPosition(1)}}));
}

TEST(AncestorSelection, ListsEveryAncestorOnceOldestLastOrFirst) {
  const AncestorTable t = cousinTable();
  const std::vector<RecordNumber> youngestFirst = ancestorSelection(t, true, false, {});
  EXPECT_EQ(youngestFirst.size(), 7u);
  EXPECT_EQ(youngestFirst.front(), 1);
  EXPECT_EQ(ancestorSelection(t, true, true, {}).back(), 1);
  EXPECT_EQ(ancestorSelection(t, false, false, {7, 8, 2}), (std::vector<RecordNumber>{7, 2}));
}

TEST(AncestorNumberText, GroupsDigitsByThreeFromTheRight) {
  const struct {
    std::uint64_t n;
    const char* plain;
    const char* grouped;
  } cases[] = {
      {7, "7", "7"}, {123, "123", "123"}, {1234, "1234", "1.234"}, {1234567, "1234567", "1.234.567"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ancestorNumberText(c.n, false), c.plain);
    EXPECT_EQ(ancestorNumberText(c.n, true), c.grouped);
  }
}

}  // namespace
}  // namespace tolbrix::reports
