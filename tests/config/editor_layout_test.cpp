// The definition editor's layout operations: lines carry their fields, hotkeys and hidden flags
// with them, fields keep their links through every renumbering, and names are told apart the
// way the rest of the program looks them up.
#include "config/editor_layout.h"

#include <gtest/gtest.h>

#include "base/io/folders.h"
#include "config/definition_editor.h"
#include "config/field_links.h"
#include "engine/model.h"

namespace tolbrix::config {
namespace {

// Three lines; fields A (line 1), B (line 2, replaced by C), C (line 3).
class EditorLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    auto& layout = engine::layoutOf(engine::kPersons);
    layout.screenLineCount = 3;
    for (int n = 1; n <= 3; ++n)
      layout.screenLines[static_cast<std::size_t>(n)] = "Line " + std::to_string(n);
    addField("A", 1, 10);
    addField("B", 2, 10);
    addField("C", 3, 10);
    layout.fields[2].VERVANGVELD = 3;
  }
  void addField(const std::string& name, int line, int column) {
    auto& layout = engine::layoutOf(engine::kPersons);
    auto& field = layout.fields[static_cast<std::size_t>(++layout.fieldCount)];
    field.VELDNAAM = name;
    field.VELDTYPE = engine::kText;
    field.SCHERMREGEL = line;
    field.SCHERMKOLOM = column;
    field.SCHERMBREEDTE = 5;
  }
  EditorLayout editor() { return EditorLayout(engine::layoutOf(engine::kPersons), engine::TABEL[1]); }
  std::string lineOf(const std::string& name) {
    auto& layout = engine::layoutOf(engine::kPersons);
    for (int f = 1; f <= layout.fieldCount; ++f)
      if (layout.fields[static_cast<std::size_t>(f)].VELDNAAM == name)
        return std::to_string(layout.fields[static_cast<std::size_t>(f)].SCHERMREGEL);
    return "gone";
  }
  std::string replacementOf(const std::string& name) {
    auto& layout = engine::layoutOf(engine::kPersons);
    for (int f = 1; f <= layout.fieldCount; ++f) {
      const auto& field = layout.fields[static_cast<std::size_t>(f)];
      if (field.VELDNAAM == name)
        return field.VERVANGVELD == 0 ? ""
                                      : layout.fields[static_cast<std::size_t>(field.VERVANGVELD)].VELDNAAM;
    }
    return "gone";
  }
};

TEST_F(EditorLayoutTest, LinesCarryTheirFields) {
  EditorLayout layout = editor();
  layout.insertLine(2);
  EXPECT_EQ(lineOf("A") + lineOf("B") + lineOf("C"), "134");
  layout.deleteLine(3);  // B's line goes, and B with it
  EXPECT_EQ(lineOf("A") + lineOf("B") + lineOf("C"), "1gone3");
  EXPECT_EQ(layout.lineCount(), 3);
  EXPECT_TRUE(layout.moveLine(3, -1));
  EXPECT_EQ(lineOf("C"), "2");
  EXPECT_FALSE(layout.moveLine(1, -1));
  EXPECT_FALSE(layout.moveLine(3, 1));
}

TEST_F(EditorLayoutTest, DeletingTheOnlyLineLeavesOneBlankLineAndNoFields) {
  EditorLayout layout = editor();
  layout.deleteLine(3);
  layout.deleteLine(2);
  layout.deleteLine(1);
  EXPECT_EQ(layout.lineCount(), 1);
  EXPECT_EQ(layout.fieldCount(), 0);
  EXPECT_EQ(layout.line(1), std::string(80, ' '));
}

TEST_F(EditorLayoutTest, HiddenFlagsAndHotkeysMoveWithTheirLines) {
  EditorLayout layout = editor();
  layout.toggleHidden(3);
  ASSERT_TRUE(layout.toggleHotkey(3, 3));
  ASSERT_TRUE(layout.toggleHotkey(3, 1));
  EXPECT_EQ(layout.hotkeys(3), std::string("\x01\x03"));
  layout.insertLine(1);
  EXPECT_TRUE(layout.hidden(4));
  EXPECT_FALSE(layout.hidden(3));
  EXPECT_EQ(layout.hotkeys(4), std::string("\x01\x03"));
  ASSERT_TRUE(layout.toggleHotkey(4, 3));
  EXPECT_EQ(layout.hotkeys(4), std::string("\x01"));
  EXPECT_FALSE(layout.toggleHotkey(4, 40)) << "a blank takes no hotkey";
}

TEST_F(EditorLayoutTest, LinksNameTheSameFieldsThroughInsertingSortingAndDeleting) {
  EditorLayout layout = editor();
  int current = 1;
  const int added = layout.insertField(current);
  ASSERT_EQ(added, 1);
  layout.field(added).VELDNAAM = "N";
  layout.field(added).SCHERMREGEL = 3;
  layout.field(added).SCHERMKOLOM = 40;
  current = added;
  layout.sortFields(current);
  EXPECT_EQ(layout.field(current).VELDNAAM, "N");
  EXPECT_EQ(current, 4);
  EXPECT_EQ(replacementOf("B"), "C");
  int c = 3;
  ASSERT_EQ(layout.field(c).VELDNAAM, "C");
  layout.deleteField(c);
  EXPECT_EQ(replacementOf("B"), "");
  EXPECT_EQ(replacementOf("N"), "");
}

TEST_F(EditorLayoutTest, RemovingByTheLastKeepsLinks) {
  auto& fields = engine::layoutOf(engine::kPersons);
  fields.fields[1].VERVANGVELD = 3;
  removeFieldByLast(fields, 2);  // C takes B's number
  EXPECT_EQ(fields.fieldCount, 2);
  EXPECT_EQ(fields.fields[2].VELDNAAM, "C");
  EXPECT_EQ(fields.fields[1].VERVANGVELD, 2);
}

TEST_F(EditorLayoutTest, NamesAreComparedWithoutCaseAndBlanksOverBothTables) {
  auto& relations = engine::layoutOf(engine::kRelations);
  relations.fields[1].VELDNAAM = "Husband";
  relations.fieldCount = 1;
  EditorLayout layout = editor();
  const struct {
    const char* name;
    bool free;
  } cases[] = {{"a", false}, {" A ", false}, {"HUSBAND", false}, {"B2", true}, {"", true}};
  for (const auto& [name, free] : cases) EXPECT_EQ(layout.nameFree(2, name), free) << name;
  EXPECT_TRUE(layout.nameFree(2, "b")) << "a field keeps its own name";
}

TEST_F(EditorLayoutTest, FieldsKeepThreeColumnsApartOnALine) {
  EditorLayout layout = editor();
  EXPECT_FALSE(layout.placeAllowed(1, 2, 12));
  EXPECT_TRUE(layout.placeAllowed(1, 2, 13));
  EXPECT_TRUE(layout.placeAllowed(2, 2, 10)) << "its own place";
}

TEST(EditorWindow, CentresTheCursorWithoutEmptyRowsBelow) {
  const struct {
    int top, row, height, lines;
    int wantTop, wantRow;
  } cases[] = {
      {1, 18, 20, 60, 9, 10},    // moves down to the middle
      {30, 2, 20, 60, 22, 10},   // moves up to the middle
      {41, 10, 20, 50, 31, 20},  // shows no rows past the last line
      {1, 3, 20, 5, 1, 3},       // a short screen stays put
  };
  for (const auto& c : cases) {
    EditorWindow window{c.top, c.row, 1, c.height};
    const int line = window.currentLine();
    VensterCentreren(window, c.lines);
    EXPECT_EQ(window.top, c.wantTop) << c.top << "/" << c.row;
    EXPECT_EQ(window.cursorRow, c.wantRow) << c.top << "/" << c.row;
    if (c.top + c.height - 1 <= c.lines) {
      EXPECT_EQ(window.currentLine(), line);
    }
  }
}

TEST(TableProperties, KeepsAPreferredListInTheLanguageFolderByItsName) {
  base::RUNPATH = "C:\\APP\\NL\\";
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"FAMILY.LST", "FAMILY.LST"},
               {"\\LISTS\\FAMILY.LST", "C:\\LISTS\\FAMILY.LST"},
               {"D:\\FAMILY.LST", "D:\\FAMILY.LST"},
               {"C:\\APP\\NL\\FAMILY.LST", "FAMILY.LST"},
               {"", ""}};
  for (const auto& [typed, stored] : cases) EXPECT_EQ(preferredListFile(typed), stored) << typed;
}

// A field being placed keeps three columns free for its mark, however narrow it is.
TEST(FieldPlacement, TheLastColumnLeavesRoomForTheMark) {
  const struct { int width, lastColumn; } cases[] = {{1, 78}, {2, 78}, {3, 78}, {10, 71}, {80, 1}};
  for (const auto& [width, lastColumn] : cases) EXPECT_EQ(lastPlacementColumn(width), lastColumn) << width;
}

// With a page of 22 rows a page move goes 12 lines and stops on the first or the last line.
TEST(FieldPlacement, PagesByTheWindowLeftBesideTheFieldPanel) {
  const struct {
    int top, cursorRow, lines;
    bool down;
    int newTop, newCursorRow;
  } cases[] = {
      {1, 1, 40, true, 13, 1},   // a whole page on
      {1, 5, 20, true, 8, 13},   // near the end: onto the last line
      {8, 13, 20, true, 8, 13},  // at the end it stays
      {1, 1, 5, true, 1, 5},     // a short definition: its last line
      {13, 3, 40, false, 1, 3},  // a whole page back
      {5, 4, 40, false, 1, 1},   // near the start: onto the first line
  };
  for (const auto& c : cases) {
    const EditorWindow moved = pagedPlacement({c.top, c.cursorRow, 1, 22}, c.lines, 22, c.down);
    EXPECT_EQ(moved.top, c.newTop) << c.top << " " << c.cursorRow << " " << c.lines;
    EXPECT_EQ(moved.cursorRow, c.newCursorRow) << c.top << " " << c.cursorRow << " " << c.lines;
  }
}

}  // namespace
}  // namespace tolbrix::config
