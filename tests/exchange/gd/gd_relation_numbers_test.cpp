#include "exchange/gd/gd_relation_numbers.h"

#include <gtest/gtest.h>

namespace tolbrix::exchange::gd {
namespace {

// A genealogy of three stored relations: 1 and 3 of the couple (10, 11), 2 of (12, 13).
RelationNumbers threeStored() {
  return RelationNumbers(3, [](Couple couple) {
    if (couple == Couple{10, 11}) return std::vector<std::int32_t>{1, 3};
    if (couple == Couple{12, 13}) return std::vector<std::int32_t>{2};
    return std::vector<std::int32_t>{};
  });
}

TEST(GdRelationNumbers, NumberRelationsInTheOrderOfFirstUseFromTwo) {
  RelationNumbers numbers = threeStored();
  EXPECT_EQ(numbers.numberOf(3), 2);
  EXPECT_EQ(numbers.numberOf(1), 3);
  EXPECT_EQ(numbers.numberOf(3), 2);
  EXPECT_EQ(numbers.order(), (std::vector<std::int32_t>{3, 1}));
}

TEST(GdRelationNumbers, AddARelationAfterTheStoredOnesForACoupleWithoutOne) {
  RelationNumbers numbers = threeStored();
  EXPECT_EQ(numbers.numberOf(2), 2);
  const auto added = numbers.add({20, 0});
  ASSERT_TRUE(added);
  EXPECT_EQ(*added, 4);
  EXPECT_TRUE(numbers.isAdded(4));
  EXPECT_FALSE(numbers.isAdded(3));
  EXPECT_EQ(numbers.numberOf(4), 3);
  EXPECT_EQ(numbers.partnersOfAdded(4), (Couple{20, 0}));
  EXPECT_EQ(numbers.ofCouple({20, 0}), (std::vector<std::int32_t>{4}));
  EXPECT_EQ(numbers.addedWith(20), (std::vector<std::int32_t>{4}));
  EXPECT_TRUE(numbers.addedWith(0).empty());
  EXPECT_EQ(numbers.ofCouple({10, 11}), (std::vector<std::int32_t>{1, 3}));
}

TEST(GdRelationNumbers, RefuseANumberBeyond32767) {
  RelationNumbers numbers(40000, [](Couple) { return std::vector<std::int32_t>{}; });
  for (std::int32_t r = 1; r <= 32766; ++r) ASSERT_TRUE(numbers.numberOf(r)) << r;
  EXPECT_EQ(numbers.numberOf(32766), 32767);
  EXPECT_FALSE(numbers.numberOf(32767));
  EXPECT_FALSE(numbers.add({1, 2}));
  EXPECT_EQ(numbers.order().size(), 32766u);
}

}  // namespace
}  // namespace tolbrix::exchange::gd
