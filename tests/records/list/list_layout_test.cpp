// Record-list definitions: the token stream both ways, the layout the list draws with, and the
// pieces of its lines.
#include <gtest/gtest.h>

#include <fstream>

#include "expr/eval/family_fixture.h"
#include "records/list/list_definition.h"
#include "records/list/list_lines.h"

namespace tolbrix::records {
namespace {

constexpr std::string_view kDefinition =
    "1,Persons with \"dates\", 73, 40, 1,,Surname, 20,, Surname,\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC5, "
    "3,(,BirthDate, 10,), "
    "Born<44> or baptised,===";

TEST(ListDefinition, TokensAreReadInOrderAndWrittenBackOnOneLine) {
  const ListDefinition definition = parseListDefinition(kDefinition);
  EXPECT_EQ(definition.table, 1);
  EXPECT_EQ(definition.title, "Persons with \"dates\"");
  EXPECT_EQ(definition.headerOptions, 73);
  EXPECT_EQ(definition.width, 40);
  ASSERT_EQ(definition.columns.size(), 2u);
  EXPECT_EQ(definition.columns[1].header1, " Born, or baptised");
  EXPECT_EQ(definition.columns[1].fullWidth(), 12);
  EXPECT_EQ(parseListDefinition(formatListDefinition(definition)).columns[1].header1, " Born, or baptised");
  EXPECT_EQ(formatListDefinition(parseListDefinition(formatListDefinition(definition))),
            formatListDefinition(definition));
  EXPECT_TRUE(parseListDefinition("").columns.empty());
  EXPECT_EQ(parseListDefinition("").table, 0);
}

TEST(ListDefinition, ClosingLinesTurnTheJointsUpward) {
  const struct {
    std::string header;
    int width;
    std::string closing;
  } cases[] = {
      {"\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC5", 8, "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC1"},
      {"\xC2\xD7\xC7\xB6\xB4", 5, "\xC1\xD0\xD3\xBD\xD9"},
      {"\xC4=\xC4", 3, "   "},
      {"", 4, "    "},
  };
  for (const auto& [header, width, closing] : cases) EXPECT_EQ(closingLine(header, width), closing) << header;
}

TEST(ListDefinition, TheCellExpressionCarriesItsTextsAndAlignment) {
  ListColumnDefinition column;
  column.options = 3;
  column.prefix = "(";
  column.expression = "BirthDate";
  column.width = 20;
  column.suffix = ")";
  EXPECT_EQ(column.fullWidth(), 22);
  EXPECT_EQ(cellExpression(column), "\"(\"+RSET$(BirthDate,20)+\")\"");
  column.options = 0;
  column.prefix.clear();
  column.suffix.clear();
  EXPECT_EQ(cellExpression(column), "LEFT$(BirthDate,20)");
}

TEST(ListDefinition, PageHeaderLinesFollowTheOptions) {
  EXPECT_EQ(pageHeaderExpressions(0, "T"), std::vector<std::string>{"\"\""});
  const auto lines = pageHeaderExpressions(1 | 4 | 8 | 64, "T");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "UNDERLINE$(BOLD$(LSET$(\"T\",WIDTH)))");
  EXPECT_EQ(lines[1], "BOLD$(\"Bestandsnaam  : \")+PATH$+\"\\\"+FILE$");
  EXPECT_EQ(lines[3], "BOLD$(\"Selektie op   : \")+SELECT$");
  EXPECT_EQ(pageHeaderExpressions(3, "T")[0],
            "UNDERLINE$(BOLD$(LSET$(\"T\",WIDTH-10)+\" Blad :\"+RSET$(STR$(PAGE),3)))");
}

class ListLayoutFiles : public expr::testing::FamilyGenealogy {
 protected:
  std::string write(std::string_view name, std::string_view text) {
    std::ofstream(folder / std::string(name), std::ios::binary) << text << "\r\n";
    return "T:\\" + std::string(name);
  }
};

TEST_F(ListLayoutFiles, AnAcceptedDefinitionGivesItsCompiledLayout) {
  ListLayout layout;
  ASSERT_TRUE(LijstKopMaak(1, write("NAMES.LST", kDefinition), layout));
  EXPECT_TRUE(layout.loaded);
  EXPECT_EQ(layout.line(1), "Persons with 'dates'") << "the title can stand in a quoted text";
  EXPECT_EQ(layout.pageHeaderLines, 5) << "title, file and date, sort, and the empty line";
  EXPECT_EQ(layout.columnCount, 2);
  EXPECT_EQ(layout.width, 40);
  EXPECT_EQ(layout.head(1, 1), " Surname");
  EXPECT_EQ(layout.closing(1, 1), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC1");
  EXPECT_EQ(layout.closing(2, 1), "            ");
  engine::RecordLees(1, expr::testing::kWillem);
  EXPECT_EQ(compiledLineValue(layout.value(1), 1), "Berg                ");
  EXPECT_EQ(compiledLineValue(layout.value(2), 1), "(14-02-1875)");
}

TEST_F(ListLayoutFiles, RefusedDefinitionsGiveFalse) {
  ListLayout layout;
  EXPECT_FALSE(LijstKopMaak(1, write("EMPTY.LST", ""), layout));
  EXPECT_FALSE(LijstKopMaak(1, write("OTHER.LST", "2,Marriages,0,10"), layout));
  EXPECT_FALSE(LijstKopMaak(1, write("GENEA.LST", "[TOLBRIX]"), layout));
  EXPECT_FALSE(LijstKopMaak(1, write("BROKEN.LST", "1,T,0,10,0,,LEFT$(,5,,,"), layout));
  EXPECT_FALSE(LijstKopMaak(1, "T:\\MISSING.LST", layout));
  EXPECT_EQ(layout.columns.size(), 1u) << "the tables start anew on every call";
  ListLayout bare;
  EXPECT_TRUE(LijstKopMaak(1, write("BARE.LST", "1,Nothing,0,0"), bare));
  EXPECT_EQ(bare.columnCount, 0);
}

TEST(ListLines, BuiltInLinesFillColumnsTwoToEighty) {
  const PersonLineFields person{12, "M", "Berg", "Jan", "02-03-1850", "", 0, 3};
  const std::string line = personLine(person);
  EXPECT_EQ(line.size(), 79u);
  EXPECT_EQ(line.substr(0, 9), "    12\xB3M\xB3");
  EXPECT_EQ(line.substr(9, 9), "Berg, Jan");
  EXPECT_EQ(line.substr(65, 14), "      \xB3     3\xB3");
  EXPECT_EQ(relationLine({7, "Berg, Jan", "", "01-05-1874", ""}).size(), 79u);
  EXPECT_EQ(personLine({1234567, "F", "Smit", "Anna", "", "", 0, 0}).substr(0, 8), "1234567\xB3")
      << "a number of seven digits shows whole";
}

TEST(ListLines, TheNameCommaStandsOnlyBetweenTwoParts) {
  const struct {
    const char *surname, *given, *shown;
  } cases[] = {{"Berg  ", "Jan ", "Berg, Jan"},
               {"", "Albert Augustus Charles", "Albert Augustus Charles"},
               {"SCOBELL", "", "SCOBELL"},
               {"  ", " ", ""}};
  for (const auto& [surname, given, shown] : cases) EXPECT_EQ(nameOf(surname, given), shown) << surname;
}

TEST(ListLines, ColumnsAreCutAtTheEightiethColumn) {
  ListLayout layout;
  layout.loaded = true;
  layout.columnCount = 3;
  layout.columns = {{}, {30, 0, 0}, {40, 0, 0}, {30, 0, 0}};
  const auto piece = [](int k) {
    return std::string(static_cast<std::size_t>(k == 2 ? 40 : 30), static_cast<char>('a' + k));
  };
  const std::string line = columnsLine(layout, piece, true);
  EXPECT_EQ(line.size(), 79u);
  EXPECT_EQ(line.substr(70), std::string(9, 'd'));
  layout.firstColumn = 2;
  EXPECT_EQ(columnsLine(layout, piece, true).size(), 70u);
}

TEST(ListLines, TheStatusLineShowsOnlyTheCountsThatSayMore) {
  const StatusLabels labels{"Records:", "Selected:", "Marked:", "Page", "of"};
  const std::string all = statusLine(labels, {10, 10, 0, 1, 1});
  EXPECT_EQ(all.size(), 80u);
  EXPECT_EQ(all.find("Selected"), std::string::npos);
  EXPECT_EQ(all.find("Marked"), std::string::npos);
  EXPECT_EQ(all.substr(0, 17), "Records: 10      ");
  EXPECT_EQ(all.substr(69), "Page 1 of 1");
  const std::string some = statusLine(labels, {4, 10, 2, 1, 1});
  EXPECT_NE(some.find("Selected: 4"), std::string::npos);
  EXPECT_NE(some.find("Marked: 2"), std::string::npos);
}

TEST(ListLines, HelpItemsLeaveOutEmptyAndDroppedTexts) {
  const auto textOf = [](int n) { return n == 3 ? std::string() : "t" + std::to_string(n); };
  EXPECT_EQ(helpItems("1,2,3,4", textOf, [](int n) { return n == 2; }), "t1,t4");
  EXPECT_EQ(helpItems("", textOf, [](int) { return false; }), "");
}

TEST(ListLines, PiecesStandInPrintZones) {
  EXPECT_EQ(inPrintZones({"a", "bb", "c"}, 14, 80),
            std::vector<std::string>{"a             bb            c"});
  const auto lines = inPrintZones(std::vector<std::string>(7, std::string(13, 'x')), 14, 80);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::string(13, 'x') + " " + std::string(13, 'x'));
}

}  // namespace
}  // namespace tolbrix::records
