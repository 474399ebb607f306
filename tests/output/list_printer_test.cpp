#include "output/lists/list_printer.h"

#include <gtest/gtest.h>

namespace tolbrix::output {
namespace {

TEST(ListPrinter, SharesSpareWidthHalvesToEvenAndLastTakesTheRest) {
  ListDefinition definition;
  definition.table = 1;
  definition.width = 60;
  ListColumnDefinition wide{kTakesSpareWidth, "", "A", 20, "", "Name ", "----"};
  ListColumnDefinition fixed{0, "", "B", 30, "", "", ""};
  ListColumnDefinition narrow{kTakesSpareWidth, "", "C", 10, "", "", ""};
  definition.columns = {wide, fixed, narrow};
  const ColumnLayout layout = layOutColumns(definition, 78);
  ASSERT_EQ(layout.columns.size(), 3U);
  EXPECT_EQ(layout.columns[0].width, 32);
  EXPECT_EQ(layout.columns[2].width, 16);
  EXPECT_EQ(layout.width, 78);
  EXPECT_EQ(layout.columns[2].start, 63);
  EXPECT_EQ(layout.columns[0].source, "LEFT$(A,32)");
  const struct {
    int full, spare, sum, share;
  } cases[] = {{20, 18, 30, 12}, {1, 1, 2, 0}, {3, 1, 2, 2}, {5, 1, 2, 2}, {10, 6, 10, 6}, {4, 0, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(spareShare(c.full, c.spare, c.sum), c.share) << c.full << "/" << c.sum;
}

TEST(ListPrinter, WidensTheHeadPartsOfAStretchedColumn) {
  EXPECT_EQ(widenedHead2("----", 3), "-------");
  EXPECT_EQ(widenedHead1("Name ", 3), "Name    ");
  EXPECT_EQ(widenedHead2("\xC4\xC4\xC5", 2), "\xC4\xC4\xC4\xC4\xC5");
  EXPECT_EQ(widenedHead1("", 2), "  ");
}

TEST(ListPrinter, TitleLineShowsThePageNumberInThreeCharacters) {
  EXPECT_EQ(titleText(1, "Persons", 10, 12, " Page :", 1), "Persons     ");
  EXPECT_EQ(titleText(2, "Persons", 20, 20, " Page :", 7), "           Page :  7");
  EXPECT_EQ(titleText(3, "Persons", 20, 20, " Page :", 1000), "Persons    Page :000");
}

TEST(ListPrinter, WrapsASelectionAtItsSeparatorsAndCutsAWordThatFitsNowhere) {
  const std::string bold = "\x1B@", off = "\x1B`";
  auto lines = wrappedLines("Sel:", "A = 1 & B = 2 | C = 3", "&|", 20);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], bold + "Sel:" + off + " A = 1 & B = 2 |");
  EXPECT_EQ(lines[1], "     C = 3");
  lines = wrappedLines("S:", "Averyveryverylongword", "+", 10);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_LE(lines[0].size(), 10U + bold.size() + off.size());
  EXPECT_EQ(wrappedLines("S:", "x + y", "+", 40).size(), 1U);
}

TEST(ListPrinter, RawPieceCarriesItsLengthAndText) {
  const std::string piece = rawPiece("<pre>");
  ASSERT_EQ(piece.size(), 13U);
  EXPECT_EQ(piece[0], '\x1B');
  EXPECT_EQ(static_cast<unsigned char>(piece[1]), 128);
  EXPECT_EQ(piece[2], 13);
  EXPECT_EQ(piece.substr(8), "<pre>");
}

}  // namespace
}  // namespace tolbrix::output
