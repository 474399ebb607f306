#include "records/history.h"

#include <gtest/gtest.h>

namespace tolbrix::records {
namespace {

constexpr std::int32_t kPersons = 1, kRelations = 2;

class History : public ::testing::Test {
 protected:
  History() {
    HistoryReset("fresh", kPersons);
    HistoryReset("fresh", kRelations);
    HistoryReset("", kPersons);
    HistoryReset("", kRelations);
  }
};

TEST_F(History, StepsBackAndForwardAndAVisitDropsTheWayForward) {
  for (const std::int32_t record : {10, 20, 30}) HistoryPush(kPersons, Shown::View, record);
  EXPECT_EQ(HistoryForward(kPersons), 0);
  EXPECT_EQ(HistoryBack(kPersons), 20);
  EXPECT_EQ(HistoryBack(kPersons), 10);
  EXPECT_EQ(HistoryBack(kPersons), 0);
  EXPECT_EQ(HistoryKind(kPersons), Shown::View);
  HistoryPush(kPersons, Shown::ListChoice, 40);
  EXPECT_EQ(HistoryForward(kPersons), 0);
  EXPECT_EQ(HistoryBack(kPersons), 10);
  EXPECT_EQ(HistoryForward(kPersons), 40);
  EXPECT_EQ(HistoryKind(kPersons), Shown::ListChoice);
}

TEST_F(History, TheSameVisitTwiceIsKeptOnceButAnotherKindIsNew) {
  EXPECT_EQ(HistoryPush(kPersons, Shown::View, 5), 1);
  EXPECT_EQ(HistoryPush(kPersons, Shown::View, 5), 0);
  EXPECT_EQ(HistoryPush(kPersons, Shown::ListForm, 5), 2);
}

TEST_F(History, AFullStackKeepsTheLastHundredVisits) {
  for (std::int32_t record = 1; record <= 101; ++record) HistoryPush(kPersons, Shown::View, record);
  int steps = 0;
  std::int32_t last = 0;
  while (const std::int32_t record = HistoryBack(kPersons)) {
    last = record;
    ++steps;
  }
  EXPECT_EQ(steps, 99);
  EXPECT_EQ(last, 2);
}

TEST_F(History, AnotherGenealogyEmptiesBothStacksAndTheSameOneKeepsThem) {
  HistoryReset("FAMILY", kPersons);
  HistoryReset("FAMILY", kRelations);
  HistoryPush(kPersons, Shown::View, 1);
  HistoryPush(kPersons, Shown::View, 2);
  HistoryPush(kRelations, Shown::ListChoice, 3);
  HistoryReset("FAMILY", kPersons);
  EXPECT_EQ(HistoryBack(kPersons), 1);
  HistoryReset("OTHER", kPersons);
  HistoryReset("OTHER", kRelations);
  EXPECT_EQ(HistoryKind(kPersons), Shown::None);
  EXPECT_EQ(HistoryKind(kRelations), Shown::None);
  HistoryReset("THIRD", 0);
  HistoryPush(0, Shown::View, 7);
  HistoryReset("THIRD", 0);  // stack 0 is never reset
  EXPECT_EQ(HistoryKind(0), Shown::View);
}

}  // namespace
}  // namespace tolbrix::records
