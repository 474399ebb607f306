#include "config/lists/list_layout.h"

#include <gtest/gtest.h>

#include "config/lists/box_line_editor.h"

namespace tolbrix::config {
namespace {

using output::Alignment;

output::ListColumnDefinition column(std::string prefix, int width, std::string suffix, std::string h1 = {},
                                    std::string h2 = {}) {
  output::ListColumnDefinition c;
  c.prefix = std::move(prefix);
  c.width = width;
  c.suffix = std::move(suffix);
  c.header1 = std::move(h1);
  c.header2 = std::move(h2);
  c.expression = "SURNAME";
  return c;
}

ListLayout layoutOf(std::vector<output::ListColumnDefinition> columns) {
  output::ListDefinition d;
  d.table = 1;
  d.title = "Names";
  d.columns = std::move(columns);
  return ListLayout(std::move(d));
}

TEST(ListLayout, PictogramShowsWhereTheAlignmentLeavesBlanks) {
  const struct {
    int width;
    Alignment alignment;
    const char* picture;
  } cases[] = {
      {1, Alignment::Left, "-"},
      {6, Alignment::Left, "----  "},
      {6, Alignment::LeftPadded, "----.."},
      {6, Alignment::Centred, "..--.."},
      {2, Alignment::Centred, "--"},
      {6, Alignment::Right, "..----"},
      {12, Alignment::Right, "...---------"},
      {4, Alignment::LeftPadded, "---."},
  };
  for (const auto& [width, alignment, picture] : cases)
    EXPECT_EQ(valuePictogram(width, alignment), picture) << width << " " << static_cast<int>(alignment);
}

TEST(ListLayout, HeadingsFollowANewWidth) {
  const struct {
    const char* heading;
    int width;
    char filler;
    const char* result;
  } cases[] = {
      {"Name  |", 10, ' ', "Name     |"}, {"------+", 10, '\xC4', "------\xC4\xC4\xC4+"},
      {"Na me  |", 6, ' ', "Na me|"},     {"Na me|", 4, ' ', "Nam|"},
      {"Name|", 3, ' ', "Na|"},
  };
  for (const auto& [heading, width, filler, result] : cases)
    EXPECT_EQ(headingForWidth(heading, width, filler), result) << heading << " to " << width;
}

TEST(ListLayout, ValuePatternSetsPrefixWidthAndSuffix) {
  auto layout = layoutOf({column("", 3, "|", "Abc|", "---+")});
  ASSERT_TRUE(layout.applyValuePattern("No: #####|x  "));
  EXPECT_EQ(layout.column().prefix, "No: ");
  EXPECT_EQ(layout.column().width, 5);
  EXPECT_EQ(layout.column().suffix, "|x  ");
  ASSERT_TRUE(layout.applyValuePattern("#   #"));
  EXPECT_EQ(layout.column().prefix, "");
  EXPECT_EQ(layout.column().width, 5);
  EXPECT_FALSE(layout.applyValuePattern("no hashes"));
  EXPECT_EQ(layout.column().width, 5);
}

TEST(ListLayout, FullWidthNeedsRoomForTheValue) {
  auto layout = layoutOf({column("<", 4, ">", "Name  ", "------")});
  EXPECT_TRUE(layout.setFullWidth(9));
  EXPECT_EQ(layout.column().width, 7);
  EXPECT_EQ(layout.column().header1, "Name     ");
  EXPECT_EQ(layout.column().header2, "-----\xC4\xC4\xC4-");
  for (int refused : {2, 0, -1, 100}) {
    EXPECT_FALSE(layout.setFullWidth(refused)) << refused;
    EXPECT_EQ(layout.column().width, 7);
  }
}

TEST(ListLayout, HeadingsAreAlwaysTheColumnsWidth) {
  auto layout = layoutOf({column("", 5, "|", "Much too long", "")});
  EXPECT_EQ(layout.column().header1, "Much t");
  EXPECT_EQ(layout.column().header2, "      ");
  layout.setHeading(1, "Ab");
  EXPECT_EQ(layout.column().header1, "Ab    ");
}

TEST(ListLayout, InsertCopiesAndDeleteKeepsOneColumn) {
  auto layout = layoutOf({column("", 3, "|"), column("", 4, "|")});
  ASSERT_TRUE(layout.insertColumn());
  EXPECT_EQ(layout.columnCount(), 3);
  EXPECT_EQ(layout.currentNumber(), 1);
  ASSERT_TRUE(layout.next());
  EXPECT_EQ(layout.column().width, 3);
  ASSERT_TRUE(layout.next());
  EXPECT_FALSE(layout.next());
  layout.deleteColumn();
  EXPECT_EQ(layout.currentNumber(), 2);
  layout.deleteColumn();
  EXPECT_FALSE(layout.canDelete());
  layout.deleteColumn();
  EXPECT_EQ(layout.columnCount(), 1);
}

TEST(ListLayout, PanelCentresTheCurrentColumn) {
  auto layout = layoutOf({column("", 3, "|", "Abc|", "---+"), column("[", 2, "]", "Xy  ", "    ")});
  ASSERT_TRUE(layout.next());
  const ColumnPanel panel = layout.panel(true);
  EXPECT_EQ(panel.headings1, "Abc|Xy  ");
  EXPECT_EQ(panel.values, "-- |[##]");
  EXPECT_EQ(panel.start, 4);
  EXPECT_EQ(panel.currentWidth(), 4);
}

TEST(ListLayout, ResultRecountsTheWidthAndKeepsColumnsBeyondTheEditable) {
  std::vector<output::ListColumnDefinition> columns(60, column("", 2, "|", "ab|", "--+"));
  auto layout = layoutOf(columns);
  EXPECT_EQ(layout.columnCount(), kMostEditedColumns);
  EXPECT_FALSE(layout.insertColumn());
  const auto result = layout.result();
  EXPECT_EQ(result.columns.size(), 60u);
  EXPECT_EQ(result.width, 180);
}

TEST(ListLayout, AListWithoutColumnsGivesOnlyItsHeader) {
  auto layout = ListLayout(output::parseListDefinition("1,Empty, 0, 12"));
  EXPECT_FALSE(layout.insertColumn());
  layout.column().expression = "NAME";
  EXPECT_EQ(output::formatListDefinition(layout.result()), "1,Empty, 0, 0");
}

TEST(ListLayout, AnUnchangedDefinitionComesBackAsItWas) {
  const std::string shipped =
      "1,Persons with dates, 1, 22, 3,,RECORDNUMBER(1), 6,\xB3,    No\xB3,\xC4\xC4\xC4\xC4\xC4\xC4\xC5, "
      "0,,Surname+\"<44> \"+GivenNames, 14,\xB3,Name          "
      "\xB3,\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5";
  const ListLayout layout(output::parseListDefinition(shipped));
  EXPECT_EQ(output::formatListDefinition(layout.result()), shipped);
}

TEST(BoxLineEditor, PutsCharactersIntoAFieldOfFixedLength) {
  const struct {
    const char* text;
    int cursor;
    bool insert;
    const char* result;
  } cases[] = {
      {"abcd", 2, true, "a|bc"}, {"abcd", 2, false, "a|cd"},   {"abcd", 4, true, "abc|"},
      {"ab", 4, false, "ab |"},  {"abcdef", 1, false, "|bcd"},
  };
  for (const auto& [text, cursor, insert, result] : cases) {
    const auto edit = putCharacter(text, 4, cursor, '|', insert);
    EXPECT_EQ(edit.text, result) << text << " at " << cursor;
    EXPECT_EQ(edit.cursor, cursor + 1);
  }
}

TEST(BoxLineEditor, KeyBarNamesTheRepeatedCharacterOnlyOnceThereIsOne) {
  EXPECT_EQ(boxKeyBar("").size(), 92u);
  EXPECT_EQ(boxKeyBar("").substr(84), std::string(8, ' '));
  EXPECT_EQ(boxKeyBar("\xCD").substr(84),
            " \xDB"
            "F10 \xCD \xDB ");
  EXPECT_EQ(boxCharacterOf(60), '\xB3');
  EXPECT_EQ(boxCharacterOf(67), '\xC2');
  EXPECT_FALSE(boxCharacterOf(59));
  EXPECT_FALSE(boxCharacterOf(68));
}

}  // namespace
}  // namespace tolbrix::config
