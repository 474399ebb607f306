// The record view on a memory screen: where the family stands, and keys that walk it, step
// back through the history and leave.
#include "records/view/record_view.h"

#include <gtest/gtest.h>

#include "base/io/sysinfo.h"
#include "base/ui/key.h"
#include "base/ui/modules.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"
#include "records/history.h"
#include "records/screens.h"
#include "records/view/family_fixture.h"

namespace tolbrix::records::view {
namespace {

namespace scan = base::scan;

class RecordViewScreen : public FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    HistoryReset("other", engine::kPersons);
    HistoryReset("T:\\FAM", engine::kPersons);
    father = addPerson({"Piet", "Bos", "M", "01-01-1930"});
    mother = addPerson({"Lies", "Mol", "F", "01-01-1932"});
    parents = addMarriage(father, mother, "01-06-1955");
    jan = addPerson({"Jan", "Bos", "M", "01-01-1960", father, mother});
    wife = addPerson({"Els", "Vos", "F", "01-01-1961"});
    marriage = addMarriage(jan, wife, "01-01-1985");
    child = addPerson({"Tom", "Bos", "M", "01-01-1986", jan, wife});
  }

  std::int32_t view(std::int32_t& person, std::int32_t& relation, std::int32_t flags = 0) {
    return RecordBeeld(person, relation, flags);
  }
  std::string text(int row, int column, std::size_t length) const {
    return screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length);
  }

  std::int32_t father = 0, mother = 0, parents = 0, jan = 0, wife = 0, marriage = 0, child = 0;
};

TEST_F(RecordViewScreen, ShowsTheFamilyInItsPlaces) {
  std::int32_t person = jan, relation = 0;
  screen.type("\x1b");
  EXPECT_EQ(view(person, relation), 0);
  EXPECT_EQ(text(3, 3, 36), std::string(14, ' ') + "Piet Bos" + std::string(14, ' '));
  EXPECT_EQ(text(3, 40, 1), "M") << "the parents' civil marriage";
  EXPECT_NE(text(3, 43, 36).find("Lies Mol"), std::string::npos);
  EXPECT_NE(text(6, 3, 36).find("Jan Bos"), std::string::npos);
  EXPECT_NE(text(6, 43, 36).find("Els Vos"), std::string::npos);
  EXPECT_EQ(text(6, 40, 1), "M");
  EXPECT_EQ(text(4, 21, 20), "\xDA" + std::string(18, '\xC4') + "\xD9");
  EXPECT_EQ(text(11, 40, 1), "M") << "one son under the marriage";
  EXPECT_EQ(text(10, 40, 1), "\xB3");
  EXPECT_EQ(person, jan);
  EXPECT_EQ(relation, marriage) << "Esc hands back the shown marriage";
  EXPECT_EQ(base::PROGRAMMAINFO.SCHERMNUMMER, 0);
}

TEST_F(RecordViewScreen, KeysWalkToRelativesAndBackThroughTheHistory) {
  std::int32_t person = jan, relation = 0;
  screen.type("F");            // to the father
  screen.press(scan::kDown);   // onto his son's row: he has no partner here
  screen.type("\x08");         // back to Jan
  screen.press(scan::kDown);   // into the child row
  screen.type("\r");           // the son
  screen.press(scan::kAltUp);  // up again, to Jan
  screen.press(scan::kF1);     // child 1
  screen.type("\x1b");
  EXPECT_EQ(view(person, relation), 0);
  EXPECT_EQ(person, child);
}

TEST_F(RecordViewScreen, AHistoryStepToADeletedPersonIsPassedOver) {
  std::int32_t person = jan, relation = 0;
  screen.type("F\x1b");
  (void)view(person, relation);
  ASSERT_EQ(person, father);
  RecordVerwijder(engine::kPersons, jan, kDeleteWithoutQuestion);
  screen.type("\x08\x1b");
  (void)view(person, relation);
  EXPECT_EQ(person, father) << "Jan is gone";
}

TEST_F(RecordViewScreen, StartsOnALivingPersonWhenTheStartIsDeleted) {
  RecordVerwijder(engine::kPersons, father, kDeleteWithoutQuestion);
  std::int32_t person = father, relation = 0;
  screen.type("\x1b");
  (void)view(person, relation);
  EXPECT_NE(person, father);
  EXPECT_GT(person, 0);
}

TEST_F(RecordViewScreen, TypedNumbersAndStepsGoToLivingRecordsOnly) {
  std::int32_t person = jan, relation = 0;
  RecordVerwijder(engine::kPersons, wife, kDeleteWithoutQuestion);
  base::SYSINFO.OPTIES |= base::kOptionBeep;
  screen.type("2\r");  // to number 2, the mother
  screen.type("+");    // 3 is Jan
  screen.type("+");    // 4 is deleted: a beep
  screen.type("9\r");  // beyond the persons: a beep
  screen.type("\x1b");
  (void)view(person, relation);
  EXPECT_EQ(person, jan);
  EXPECT_EQ(screen.beeps, 2);
}

TEST_F(RecordViewScreen, DeletingTheLastPersonOfAFamilyLeavesTheView) {
  const std::int32_t alone = addPerson({"Ann", "Kok", "F"});
  engine::SortIndexOpenen(engine::kPersons, 1);
  std::int32_t person = alone, relation = 0;
  screen.press(scan::kDelete);
  screen.type("Y\r");
  EXPECT_EQ(view(person, relation), 0);
  EXPECT_EQ(person, father) << "the first of the sort order";
}

TEST_F(RecordViewScreen, ReadOnlyIgnoresTheChangingKeys) {
  std::int32_t person = jan, relation = 0;
  screen.press(scan::kDelete);
  screen.type("YA\x1b");
  (void)view(person, relation, kViewReadOnly);
  EXPECT_EQ(person, jan);
  EXPECT_EQ(engine::TABEL[engine::kPersons].AANTALGEWIST, 0);
  EXPECT_NE(screen.rowText(25).find("search"), std::string::npos) << screen.rowText(25);
}

}  // namespace
}  // namespace tolbrix::records::view
