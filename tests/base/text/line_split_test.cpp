#include "base/text/line_split.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "base/text/bytes.h"
#include "base/text/display_codes.h"
#include "coded_text.h"

namespace tolbrix::base {
namespace {

using namespace fixtures;  // NOLINT(google-build-using-namespace)

struct Expected {
  std::string text;
  std::string codes;
  int width;
  int next;
};

void expectPiece(const TextPiece& piece, const Expected& expected, const std::string& context) {
  EXPECT_EQ(piece.text, expected.text) << context;
  EXPECT_EQ(piece.codes, expected.codes) << context;
  EXPECT_EQ(piece.width, expected.width) << context;
  EXPECT_EQ(piece.next, expected.next) << context;
}

TEST(LineSplit, BreaksAtTheLastBlankThatFits) {
  const struct {
    std::string text;
    int width;
    unsigned flags;
    Expected piece;
  } cases[] = {
      {"abc de", 20, 0, {"abc de", "", 6, -7}},
      {"abc de fghij", 8, 0, {"abc de", "", 6, 8}},
      {"abcdefghijkl", 5, 0, {"abcde", "", 5, 6}},
      {"abc de fghij", 8, kSplitNeverAtBlank, {"abc de f", "", 8, 9}},
      {"ab " + kBoldOn + "cdefgh", 6, 0, {"ab", "", 2, 4}},
      {kBoldOn + "ab" + kBoldOff + " cd", 10, 0, {kBoldOn + "ab" + kBoldOff + " cd", "", 5, -10}},
      {"ab" + displayCode(13) + "cd", 10, 0, {"ab", displayCode(13), 2, 5}},
      {"ab" + displayCode(26) + "cd", 10, 0, {"ab", displayCode(26), 2, -5}},
      {kBoldOn + "abc def", 5, 0, {kBoldOn + "abc", kBoldOn, 3, 7}},
      {kBoldOn + "abc def", 5, kSplitPlain, {"abc", kBoldOn, 3, 7}},
      {"a" + displayCode(1) + "b", 20, 0, {"a" + displayCode(1) + "b", "", 9, -5}},
  };
  for (const auto& [text, width, flags, piece] : cases) {
    expectPiece(TekstAfbreken(text, 1, width, flags), piece, text);
  }
}

// Every piece of a text, as a caller loops over them.
std::vector<std::string> pieces(const std::string& text, int width) {
  std::vector<std::string> all;
  for (int pos = 1, calls = 0; pos > 0 && calls < 100; ++calls) {
    const TextPiece piece = TekstAfbreken(text, pos, width);
    EXPECT_TRUE(piece.last() || piece.next > pos) << text << " at " << pos;
    all.push_back(piece.text);
    pos = piece.next;
  }
  return all;
}

TEST(LineSplit, EveryCallMovesOnWhateverTheWidth) {
  // A tab beyond the width, a width of 0 and a block wider than the line once cut before pos.
  using Pieces = std::vector<std::string>;
  const std::string wideBlock = block(8, 30);
  const struct {
    std::string text;
    int width;
    Pieces expected;
  } cases[] = {
      {"abc", 0, {"a", "b", "c"}},
      {"ab" + displayCode(5) + "cd", 10, {"ab" + displayCode(5), "cd"}},
      {kEscape + kEscape + "x", 0, {kEscape + kEscape, "x"}},
      {wideBlock + "ab", 10, {wideBlock, "ab"}},
      {"one two three", 4, {"one", "two", "thre", "e"}},
  };
  for (const auto& [text, width, expected] : cases) EXPECT_EQ(pieces(text, width), expected) << text;
}

TEST(LineSplit, ADamagedBlockIsTakenAsText) {
  const std::string text = "a" + displayCode(0x80) + MKI2(0) + MKI2(0) + "b";
  const TextPiece piece = TekstAfbreken(text, 1, 20);
  EXPECT_EQ(piece.text, text);
  EXPECT_EQ(piece.width, 8);
  EXPECT_TRUE(piece.last());
}

TEST(LineSplit, ALongTextWithoutBlanksComesOutInWholeLines) {
  const std::string text(1'000'000, 'x');
  int pos = 1;
  int lines = 0;
  for (; pos > 0; ++lines) {
    const TextPiece piece = TekstAfbreken(text, pos, 80);
    ASSERT_LE(piece.width, 80);
    pos = piece.next;
  }
  EXPECT_EQ(lines, 12500);
}

TEST(LineSplit, APositionAfterTheEndGivesNothing) {
  EXPECT_EQ(TekstAfbreken("abc", 4, 10).next, -4);
  EXPECT_EQ(TekstAfbreken("abc", -4, 10).next, -4);
  EXPECT_EQ(TekstAfbreken("abc", -4, 10).text, "");
}

TEST(LineSplit, ALineThatMeasuresWithinTheWidthIsCutWhole) {
  // The line writer takes a pending line that its measure finds within the width, without a
  // line end and without a tab stop after its start, as the last piece whole, with the styles
  // the measure saw still on. The cut must agree, whatever the line went through.
  const std::string pieces[] = {"ab ",           "cdefg",           " ",
                                kBoldOn,         kBoldOff,          kItalicOn,
                                kItalicOff,      displayCode(1),    displayCode(4),
                                displayCode(13), kEscape + kEscape, block(9, 2),
                                block(7, 0),     displayCode(40),   kEscape};
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> step(0, 9);
  std::uniform_int_distribution<int> widths(1, 60);
  GrowingLineMeasure measure;
  std::string line;
  int whole = 0;
  int withStyles = 0;
  for (int round = 0; round < 20000; ++round) {
    const int change = step(random);
    if (change == 0) line.erase(0, std::min(line.size(), pick(random)));
    if (change == 1) line.clear();
    if (change >= 2) line += pieces[pick(random)];
    if (line.size() > 120) line.erase(0, 60);
    const int width = widths(random);
    const LineMeasure measured = measure(line);
    if (measured.lineEnd || measured.length > width || measure.tabPastStart()) continue;
    ++whole;
    if (!measure.stylesOn().empty()) ++withStyles;
    const TextCut cut = cutText(line, 1, width);
    EXPECT_EQ(cut.text, line);
    EXPECT_EQ(cut.codes, measure.stylesOn()) << line;
    EXPECT_EQ(cut.width, measured.length) << line;
    EXPECT_EQ(cut.next, -static_cast<int>(line.size()) - 1) << line;
  }
  EXPECT_GT(whole, 2000);
  EXPECT_GT(withStyles, 500);
}

}  // namespace
}  // namespace tolbrix::base
