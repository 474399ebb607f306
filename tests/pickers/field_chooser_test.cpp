// The field chooser's list and keys, without a screen.
#include "pickers/field_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolbrix::pickers {
namespace {

using base::Key;
namespace scan = base::scan;

std::vector<engine::MenuItemType> fieldsNamed(const std::vector<std::string>& names) {
  std::vector<engine::MenuItemType> fields(names.size() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) fields[i + 1].VELDNAAM = names[i];
  return fields;
}

std::vector<engine::MenuItemType> numberedFields(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("F" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return fieldsNamed(names);
}

TEST(FieldChooser, FiveFieldsSortedInAWindowAroundTheMiddle) {
  auto fields = fieldsNamed({"Surname", "Birth", "Death", "Notes", "Age"});
  FieldChooser chooser(fields, 5, 0, 0);
  std::vector<std::string> names;
  for (const auto& entry : chooser.entries()) names.push_back(entry.text);
  EXPECT_EQ(names, (std::vector<std::string>{"  Age ", "  Birth ", "  Death ", "  Notes ", "  Surname "}));
  const ChooserWindow window = chooserWindow(chooser.entries(), "Fields");
  EXPECT_EQ(window.height, 5);
  EXPECT_EQ(window.top, 10);
  EXPECT_EQ(window.width, 14);
  EXPECT_EQ(window.left, 33);
  EXPECT_FALSE(chooser.entriesAbove());
  EXPECT_FALSE(chooser.entriesBelow());
}

TEST(FieldChooser, ScrollsTwelveRowsOverThirtyFields) {
  auto fields = numberedFields(30);
  FieldChooser chooser(fields, 30, 0, 20);
  EXPECT_EQ(chooser.row(), 12);
  EXPECT_EQ(chooser.current(), 20);
  EXPECT_TRUE(chooser.entriesAbove());
  chooser.press(base::extendedKey(scan::kHome));
  for (int i = 0; i < 12; ++i) chooser.press(base::extendedKey(scan::kDown));
  EXPECT_EQ(chooser.first(), 2);
  EXPECT_EQ(chooser.row(), 12);
  chooser.press(base::extendedKey(scan::kPageDown));
  chooser.press(base::extendedKey(scan::kPageDown));
  EXPECT_EQ(chooser.first(), 19);
  EXPECT_EQ(chooser.row(), 12);
  EXPECT_FALSE(chooser.entriesBelow());
  chooser.press(base::extendedKey(scan::kPageUp));
  chooser.press(base::extendedKey(scan::kPageUp));
  EXPECT_EQ(chooser.first(), 1);
  EXPECT_EQ(chooser.row(), 1);
}

TEST(FieldChooser, TypingJumpsToTheFirstNameThatBeginsWithIt) {
  auto fields = fieldsNamed({"BirthDate", "BirthPlace", "Burial", "Death"});
  FieldChooser chooser(fields, 4, 0, 0);
  chooser.press("b");
  chooser.press("i");
  chooser.press("r");
  chooser.press("t");
  chooser.press("h");
  chooser.press("p");
  EXPECT_EQ(chooser.chosenName(), "BirthPlace");
  EXPECT_EQ(chooser.search(), "BIRTHP");
  chooser.press("q");
  EXPECT_EQ(chooser.search(), "");
  EXPECT_EQ(chooser.chosenName(), "BirthPlace");
  chooser.press("d");
  EXPECT_EQ(chooser.chosenName(), "Death");
  EXPECT_EQ(chooser.press(Key(1, base::kEnter)), FieldChooser::Outcome::Chosen);
  EXPECT_EQ(chooser.chosenField(), 4);
  EXPECT_EQ(chooser.press(Key(1, base::kEsc)), FieldChooser::Outcome::Escaped);
}

TEST(FieldChooser, MarksSetInOneCallLimitTheNext) {
  auto fields = fieldsNamed({"A", "B", "C"});
  {
    FieldChooser marking(fields, 3, kChooserMarking, 0);
    EXPECT_EQ(marking.entries()[0].text, "* A ");
    marking.press(" ");
    EXPECT_EQ(marking.entries()[0].text, "  A ");
    EXPECT_EQ(marking.current(), 2);
  }
  EXPECT_NE(fields[1].VELDSTATUS & kFieldUnmarked, 0);
  FieldChooser offered(fields, 3, kChooserMarking | kChooserOnlyMarked, 0);
  ASSERT_EQ(offered.entries().size(), 2u);
  EXPECT_EQ(offered.entries()[0].field, 2);
}

}  // namespace
}  // namespace tolbrix::pickers
