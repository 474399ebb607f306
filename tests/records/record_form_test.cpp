// The record form on a person of the standard definition: which fields saving stores, the
// save question, dates, view-only, relatives, memos, query mode and a scratch file that fails.
#include "records/form/record_form.h"

#include <gtest/gtest.h>

#include "base/io/file_services.h"
#include "base/text/calendar.h"
#include "base/ui/clipboard.h"
#include "base/ui/screen.h"
#include "engine/fields/display_forms.h"
#include "form_fixture.h"

namespace tolbrix::records {
namespace {

using testing::ext;
using testing::kEnter;
using testing::kEsc;
using testing::kTab;
namespace scan = base::scan;

constexpr std::uint8_t kAltB = 48, kAltE = 18, kAltN = 49, kAltS = 31;

class RecordForm : public testing::Family {
 protected:
  void SetUp() override {
    Family::SetUp();
    writePerson(1, {{"Surname", "Jansen"}, {"GivenNames", "Pieter"}, {"Sex", "M"}});
    writePerson(2, {{"Surname", "Jansen"},
                    {"GivenNames", "Anna"},
                    {"Sex", "F"},
                    {"Father", "1"},
                    {"Occupation", "Farmhand, later a carpenter in the town of Utrecht"},
                    {"Notes", "Kept the farm."}});
  }

  FormResult open(std::int32_t record, std::int32_t flags) {
    if (record > 0) engine::RecordLees(engine::kPersons, record);
    return RecordFormulier({engine::kPersons, record > 0 ? record : 3, flags, "Person", 1});
  }

  static std::string today() {
    std::string format;
    return base::DatumNorm(format, engine::fileDateLayout(), base::localDateToday());
  }
};

TEST_F(RecordForm, StoresATypedFieldAndStampsTheChangeDateWhenSaved) {
  press({ext(scan::kCtrlEnd), "Smit", kEsc, "Y"});
  const FormResult result = open(2, 0);
  EXPECT_TRUE(result.changed);
  EXPECT_TRUE(base::isChar(result.key, base::kEsc));
  EXPECT_EQ(value("Surname"), "Smit");
  EXPECT_EQ(value("Changed"), today());
  EXPECT_TRUE(terminal.keys.empty());
}

TEST_F(RecordForm, LeavesUntouchedFieldsAsTheyWereStored) {
  // A place too narrow for the father's number must not lose him either.
  engine::fieldsOf(engine::kPersons)[static_cast<std::size_t>(field("Occupation"))].SCHERMBREEDTE = 12;
  engine::fieldsOf(engine::kPersons)[static_cast<std::size_t>(field("Father"))].SCHERMBREEDTE = 3;
  press({"x", kEsc, "Y"});
  ASSERT_TRUE(open(2, 0).changed);
  EXPECT_EQ(value("Surname"), "xansen");
  EXPECT_EQ(value("Occupation"), "Farmhand, later a carpenter in the town of Utrecht");
  EXPECT_EQ(pointer("Father"), 1);
  EXPECT_EQ(value("Notes", engine::kReadMemoText | engine::kWithoutMemoEnd | engine::kUnmasked),
            "Kept the farm.");
}

TEST_F(RecordForm, AsksOnlyWhenSomethingChangedAndForgetsOnNo) {
  press({kEsc});
  EXPECT_FALSE(open(2, 0).changed);
  EXPECT_TRUE(terminal.keys.empty());
  press({"x", kEsc, "N"});
  EXPECT_FALSE(open(2, 0).changed);
  EXPECT_EQ(value("Surname"), "Jansen");
  // A new record asks even when nothing was typed, and shows today's date at once.
  press({kEsc, kEnter});
  engine::RecordNieuw(engine::kPersons);
  EXPECT_TRUE(open(0, kFormNewRecord).changed);
  EXPECT_EQ(value("Changed"), today());
}

TEST_F(RecordForm, EscOnTheSaveQuestionGoesBackToTheSameField) {
  press({"x", kEsc, kEsc, "y", kEsc, "Y"});
  ASSERT_TRUE(open(2, 0).changed);
  EXPECT_EQ(value("Surname"), "yansen");
}

TEST_F(RecordForm, WritesDatesInTheGenealogysFormat) {
  const struct {
    const char* typed;
    const char* stored;
    bool warned;
  } cases[] = {
      {"1-5-1962", "01-05-1962", false},
      {"1 5 1962", "01-05-1962", false},
      {"abt 1850", "abt 1850", false},
      {"31-2-1962", "31-2-1962", true},
      {"soon", "soon", true},
  };
  // The warning beeps once more than saving does.
  press({ext(kAltB), "1-1-1900", kEnter, kEsc, "Y"});
  ASSERT_TRUE(open(2, 0).changed);
  const int savingBeeps = terminal.beeps;
  for (const auto& [typed, stored, warned] : cases) {
    press({ext(kAltB), typed, kEnter});
    if (warned) press({" "});
    press({kEsc, "Y"});
    const int beeps = terminal.beeps;
    ASSERT_TRUE(open(2, 0).changed) << typed;
    EXPECT_EQ(value("BirthDate"), stored) << typed;
    EXPECT_EQ(terminal.beeps - beeps, savingBeeps + (warned ? 1 : 0)) << typed;
    EXPECT_TRUE(terminal.keys.empty()) << typed;
  }
}

// A year alone is no date, and the warning says so; the letter that takes it away is the first
// of the place typed on, and Enter only takes it away.
TEST_F(RecordForm, TheKeyThatTakesTheDateWarningAwayIsNotLost) {
  press({ext(kAltB), "1835", kEnter, "Delft", kEsc, "Y"});
  ASSERT_TRUE(open(2, 0).changed);
  EXPECT_EQ(value("BirthDate"), "1835");
  EXPECT_EQ(value("BirthPlace"), "Delft");
  press({ext(kAltB), "1836", kEnter, kEnter, ext(scan::kCtrlEnd), "Leiden", kEsc, "Y"});
  ASSERT_TRUE(open(2, 0).changed);
  EXPECT_EQ(value("BirthPlace"), "Leiden");
  EXPECT_TRUE(terminal.keys.empty());
}

TEST_F(RecordForm, ViewOnlyChangesNothing) {
  writePerson(3, {{"Surname", "Vos"}, {"BirthDate", "1-5-1962"}});
  press({ext(kAltB), kEnter, "x", ext(kAltN), kEnter, "typed", kEsc, kEsc});
  const FormResult result = open(3, kFormViewOnly);
  EXPECT_FALSE(result.changed);
  EXPECT_TRUE(terminal.keys.empty());
  EXPECT_EQ(value("BirthDate"), "1-5-1962");
}

TEST_F(RecordForm, KeepsALockedSex) {
  press({ext(kAltE), ext(scan::kCtrlEnd), "F", kEnter, " ", kEsc});
  EXPECT_FALSE(open(1, kFormSexLocked).changed);
  EXPECT_EQ(value("Sex"), "M");
  EXPECT_TRUE(terminal.keys.empty());
}

TEST_F(RecordForm, DeletesARelativeAfterAskingUnlessItWasThereAtTheStart) {
  press({ext(kAltE), kTab, ext(scan::kDelete), kEnter, kEsc, "Y"});
  ASSERT_TRUE(open(2, 0).changed);
  EXPECT_EQ(pointer("Father"), 0);
  writePerson(2, {{"Surname", "Jansen"}, {"Father", "1"}});
  press({ext(kAltE), kTab, ext(scan::kDelete), kEsc});
  EXPECT_FALSE(open(2, kFormRelativesKept).changed);
  EXPECT_EQ(pointer("Father"), 1);
}

TEST_F(RecordForm, KeepsAnEditedMemoUntilTheRecordIsSaved) {
  base::KlembordDataZet("Pasted\x1b text\r\nand a line\x16");
  press({ext(kAltN), kEnter, "More. ", base::Key(1, base::kCtrlV), kEsc, kEsc, "Y"});
  ASSERT_TRUE(open(2, 0).changed);
  EXPECT_EQ(value("Notes", engine::kReadMemoText | engine::kWithoutMemoEnd | engine::kUnmasked),
            "More. Pasted text\x1b\rand a lineKept the farm.");
  EXPECT_TRUE(terminal.keys.empty());
  EXPECT_FALSE(base::BestandBestaat("T:\\TQ{TMP}.MEM"));
}

TEST_F(RecordForm, EndsAtOnceWithoutSavingWhenTheScratchFileCannotBeMade) {
  base::TEMPPATH = "T:\\MISSING\\";
  press({"x", ext(kAltN), kEnter, "More", kEsc});
  const FormResult result = open(2, 0);
  EXPECT_FALSE(result.changed);
  EXPECT_EQ(value("Surname"), "Jansen");
}

TEST_F(RecordForm, QueryModeHandsBackTheTemplateAndTheKey) {
  engine::RecordNieuw(engine::kPersons);
  press({"12", kTab, "Smi", ext(scan::kF10)});
  FormResult result = RecordFormulier({engine::kPersons, 1, kFormQuery, "Search", 1});
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(result.flags, kQueryFirstKey);
  const auto& lines = engine::layoutOf(engine::kPersons).screenLines;
  EXPECT_EQ(lines[1].substr(17, 8), "12      ");
  EXPECT_EQ(lines[3].substr(17, 4), "Smi ");
  engine::RecordNieuw(engine::kPersons);
  press({"x", kEsc});
  result = RecordFormulier({engine::kPersons, 1, kFormQuery | kFormQueryForSelection, "Select", 1});
  EXPECT_EQ(result.flags, kQueryAbandoned);
}

TEST_F(RecordForm, FieldsOnHiddenLinesArePassedOverAndTheToggleShowsThem) {
  std::string& hidden = engine::TABEL[engine::kPersons].VERBORGENREGELS;
  base::BitSet(hidden, 3, true);  // the surname
  base::SYSINFO.BEPERKTEKAART = -1;
  press({"Anne", kEsc, "Y"});  // starts on the given names
  ASSERT_TRUE(open(2, 0).changed);
  EXPECT_EQ(value("Surname"), "Jansen");
  EXPECT_EQ(value("GivenNames"), "Anne");
  for (int line = 1; line <= 20; ++line) base::BitSet(hidden, line, true);
  press({ext(scan::kShiftF1), ext(kAltS), "V", kEsc, "Y"});
  ASSERT_TRUE(open(2, 0).changed);
  EXPECT_EQ(base::SYSINFO.BEPERKTEKAART, 0);
  EXPECT_EQ(value("Surname"), "Vansen");
}

}  // namespace
}  // namespace tolbrix::records
