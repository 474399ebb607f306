#include "exchange/gd/gd_family.h"

#include <gtest/gtest.h>

#include <set>

namespace tolbrix::exchange::gd {
namespace {

TEST(GdFamily, RecordsAreNumberedByTheirGdNumberOrInFileOrder) {
  const std::set<std::int32_t> deleted{3, 5};
  const auto live = [&](std::int32_t i) { return !deleted.contains(i); };
  const NumberMap kept(5, live, true);
  const NumberMap counted(5, live, false);
  const std::int32_t expectKept[] = {0, 0, 2, 0, 4, 0, 6, 0};
  const std::int32_t expectCounted[] = {0, 0, 1, 0, 2, 0, 3, 0};
  for (std::int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(kept[i], expectKept[i]) << i;
    EXPECT_EQ(counted[i], expectCounted[i]) << i;
  }
}

TEST(GdFamily, PartnersAndParentsOutsideTheFilesAreToldAndDeletedOnesAreSilent) {
  const NumberMap persons(
      4, [](std::int32_t i) { return i != 3; }, true);
  const struct {
    std::int32_t gd, number;
    bool outside;
  } partners[] = {{0, 0, false}, {2, 2, false}, {3, 0, false}, {1, 0, true}, {6, 0, true}, {-4, 0, true}};
  for (const auto& p : partners) {
    EXPECT_EQ(personReference(p.gd, persons).number, p.number) << p.gd;
    EXPECT_EQ(personReference(p.gd, persons).outsideFile, p.outside) << p.gd;
  }

  const NumberMap relations(
      3, [](std::int32_t i) { return i != 4; }, true);
  const auto read = [](std::int32_t) {
    RelationRecord couple;
    couple.setNumber(RelationField::Husband, 2);
    couple.setNumber(RelationField::Wife, 9);
    return couple;
  };
  const Parents found = parentsOf(2, relations, persons, read);
  EXPECT_EQ(found.father->number, 2);
  EXPECT_TRUE(found.mother->outsideFile);
  EXPECT_FALSE(parentsOf(0, relations, persons, read).father);
  EXPECT_FALSE(parentsOf(4, relations, persons, read).father);  // a deleted relation is none
  EXPECT_FALSE(parentsOf(4, relations, persons, read).relationOutsideFile);
  EXPECT_TRUE(parentsOf(1, relations, persons, read).relationOutsideFile);
  EXPECT_TRUE(parentsOf(5, relations, persons, read).relationOutsideFile);
}

TEST(GdFamily, RelationsBeyondThreeGoToAContinuationRecord) {
  const std::int32_t five[] = {10, 11, 12, 13, 14, 15};  // a sixth is dropped
  PersonRecord person;
  EXPECT_FALSE(spreadRelations(person, 2, std::span(five, 3), 40));
  EXPECT_EQ(person.number(PersonField::Relations, 2), 12);

  PersonRecord crowded;
  const auto more = spreadRelations(crowded, 7, five, 40);
  ASSERT_TRUE(more);
  EXPECT_EQ(crowded.number(PersonField::Relations, 0), 10);
  EXPECT_EQ(crowded.number(PersonField::Relations, 1), 11);
  EXPECT_EQ(crowded.number(PersonField::Relations, 2), -40);
  EXPECT_TRUE(isMarkedDeleted(*more));
  EXPECT_EQ(more->number(PersonField::Year1), 7);
  for (std::size_t j = 0; j < 3; ++j)
    EXPECT_EQ(more->number(PersonField::Relations, j), 12 + static_cast<int>(j));
}

TEST(GdFamily, ChildrenBeyondFifteenGoToAContinuationRecord) {
  std::vector<std::int32_t> children;
  for (std::int32_t c = 100; c < 130; ++c) children.push_back(c);
  RelationRecord fifteen;
  EXPECT_FALSE(spreadChildren(fifteen, 2, std::span(children).first(15), 9));
  EXPECT_EQ(fifteen.number(RelationField::Children, 14), 114);

  RelationRecord many;
  const auto more = spreadChildren(many, 3, children, 9);
  ASSERT_TRUE(more);
  EXPECT_EQ(many.number(RelationField::Children, 13), 113);
  EXPECT_EQ(many.number(RelationField::Children, 14), -9);
  EXPECT_EQ(more->bytes()[16], 'Z');
  EXPECT_EQ(more->number(RelationField::Year0), 3);
  EXPECT_EQ(more->number(RelationField::Children, 0), 114);
  EXPECT_EQ(more->number(RelationField::Children, 14), 128);  // the thirtieth child is left out
}

}  // namespace
}  // namespace tolbrix::exchange::gd
