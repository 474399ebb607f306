// The form's layout on the standard definition: the order of Tab, the lines that the hide
// option leaves out, the hotkeys and the window's scrolling.
#include "records/form/form_state.h"

#include <gtest/gtest.h>

#include "base/ui/screen.h"
#include "form_fixture.h"
#include "pickers/record_sheet.h"

namespace tolbrix::records {
namespace {

using testing::ext;

class FormLayout : public testing::Family {
 protected:
  void SetUp() override {
    Family::SetUp();
    engine::RecordNieuw(engine::kPersons);
    pickers::fillSheet(engine::kPersons, 0);
  }
  static void hideLine(int line) {
    base::BitSet(engine::TABEL[engine::kPersons].VERBORGENREGELS, line, true);
  }
};

TEST_F(FormLayout, TabPassesOverTheRecordNumberAndTheChangeDateOutsideQueryMode) {
  const FormState form(engine::kPersons, false);
  ASSERT_EQ(form.tabCount(), 22);
  EXPECT_EQ(form.fieldAt(form.nextPosition(1)), field("Surname"));
  EXPECT_EQ(form.fieldAt(form.previousPosition(2)), field("Notes"));  // around, past the change date
  const FormState query(engine::kPersons, true);
  EXPECT_EQ(query.fieldAt(query.previousPosition(1)), field("Changed"));
  EXPECT_TRUE(form.isPassedOver(field("Number")));
  EXPECT_FALSE(query.isPassedOver(field("Number")));
}

TEST_F(FormLayout, HiddenLinesAreLeftOutOnlyWhileTheOptionIsOn) {
  hideLine(8);  // the birth source
  hideLine(9);  // christening
  FormState form(engine::kPersons, false);
  EXPECT_EQ(form.visibleCount(), 20);
  const int birthPlace = field("BirthPlace");
  int position = 1;
  while (form.fieldAt(position) != birthPlace) ++position;
  EXPECT_EQ(form.fieldAt(form.nextPosition(position)), field("BirthSource"));
  base::SYSINFO.BEPERKTEKAART = -1;
  form.layOut();
  EXPECT_EQ(form.visibleCount(), 18);
  EXPECT_EQ(form.rowOfLine(8), 0);
  EXPECT_EQ(form.lineOfRow(8), 10);
  EXPECT_EQ(form.fieldAt(form.nextPosition(position)), field("ChristeningSource"));
  // The hotkey of a hidden line is not offered, but the others are.
  EXPECT_EQ(form.hotkeyKeyList().find(ext(46)), std::string::npos);  // Alt+C, Christened
  EXPECT_NE(form.hotkeyKeyList().find(ext(48)), std::string::npos);  // Alt+B, Born
}

TEST_F(FormLayout, AHotkeyLeadsToTheFieldAfterItsLetter) {
  const FormState form(engine::kPersons, false);
  const struct {
    std::uint8_t altKey;
    const char* field;
  } cases[] = {{48, "BirthDate"}, {24, "Occupation"}, {49, "Notes"}, {18, "Sex"}, {31, "Surname"}};
  for (const auto& [altKey, name] : cases) {
    const std::optional<int> position = form.hotkeyPosition(ext(altKey));
    ASSERT_TRUE(position) << name;
    EXPECT_EQ(form.fieldAt(*position), field(name)) << name;
  }
  EXPECT_FALSE(form.hotkeyPosition(ext(44)));  // Alt+Z: no such hotkey
  EXPECT_FALSE(form.hotkeyPosition("b"));
}

TEST_F(FormLayout, TheWindowScrollsToShowAFieldCentredWhenItFits) {
  base::SYSINFO.INITREGELS = 25;
  engine::layoutOf(engine::kPersons).screenLineCount = 20;
  FormState form(engine::kPersons, true);  // the query window holds 16 lines
  ASSERT_EQ(form.window().rows(), 16);
  EXPECT_TRUE(form.bringIntoView(20, 1));
  EXPECT_EQ(form.top(), 5);
  EXPECT_TRUE(form.bringIntoView(1, 1));
  EXPECT_EQ(form.top(), 1);
  EXPECT_FALSE(form.bringIntoView(3, 1));
}

}  // namespace
}  // namespace tolbrix::records
