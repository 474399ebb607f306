#include "base/text/display_codes.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <vector>

#include "base/text/bytes.h"
#include "coded_text.h"

namespace tolbrix::base {
namespace {

using namespace fixtures;  // NOLINT(google-build-using-namespace)

TEST(DisplayCodes, VisibleLengthCountsTabStopsLiteralEscapesAndBlocks) {
  const struct {
    std::string text;
    int length;
  } cases[] = {
      {"ab" + displayCode(1) + "cd", 10},
      {"abcdefghij" + displayCode(1) + "x", 9},
      {kEscape + kEscape, 1},
      {block(13, 0), 0},
      {block(10, 3) + "a", 4},
      {kBoldOn + "abc" + kBoldOff + displayCode(13), 3},
      {"", 0},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(ZichtbareLengte(text), length) << text;
}

TEST(DisplayCodes, ADamagedCodeEndsTheScan) {
  // Each of these once made the scan stand still or run backwards; the rest is taken as text.
  const struct {
    std::string text;
    int length;
  } cases[] = {
      {"a" + displayCode(0x80) + MKI2(0) + MKI2(0) + "b", 8},
      {"a" + displayCode(0x80) + MKI2(-5) + MKI2(0) + "b", 8},
      {"a" + displayCode(0x80) + MKI2(40) + MKI2(0), 7},
      {"ab" + kEscape, 3},
      {"a" + displayCode(0xFF), 3},
  };
  for (const auto& [text, length] : cases) {
    EXPECT_EQ(ZichtbareLengte(text), length) << text;
    std::string stripped = text;
    CodesVerwijderen(stripped);
    EXPECT_EQ(stripped, text);
  }
}

TEST(DisplayCodes, ARawBlockCarriesA32BitLength) {
  // Raw text for the output, as the writers make it: its length counted from the ESC in four
  // bytes, then a width of 0. Blocks of 32 kB and more once read as damaged or cut short.
  for (const std::size_t content : {std::size_t{3}, std::size_t{40000}, std::size_t{70000}}) {
    const std::string raw = displayCode(code::kRawData) +
                            MKL4(static_cast<std::int32_t>(content + code::kRawDataHeader)) + MKI2(0) +
                            std::string(content, 'x');
    const auto found = codeAt(raw, 0);
    ASSERT_TRUE(found) << content;
    EXPECT_EQ(found->length, static_cast<int>(raw.size()));
    EXPECT_EQ(ZichtbareLengte("a" + raw + "b"), 2) << content;
    std::string stripped = "a" + raw + "b";
    CodesVerwijderen(stripped);
    EXPECT_EQ(stripped, "ab") << content;
  }
  // A raw block without its whole header, or longer than the text, stays text.
  const std::string cut = displayCode(code::kRawData) + MKL4(8);
  EXPECT_FALSE(codeAt(cut, 0));
  EXPECT_FALSE(codeAt(displayCode(code::kRawData) + MKL4(9) + MKI2(0), 0));
}

TEST(DisplayCodes, APartKeepsItsStylesBalanced) {
  const std::string bold = kBoldOn + "abcdef" + kBoldOff;
  const struct {
    std::string text;
    int start, count;
    std::string part;
  } cases[] = {
      {bold, 3, 2, kBoldOn + "cd" + kBoldOff},
      {bold, 7, 2, ""},
      {bold, 5, 10, kBoldOn + "ef" + kBoldOff},
      {"ab" + kBoldOn + "cd" + kItalicOn + "ef" + kBoldOff + "gh", 4, 3,
       kBoldOn + "d" + kItalicOn + "ef" + kBoldOff + kItalicOff},
      {"ab" + displayCode(1) + "cd", 9, 2, "cd"},
      {"a" + kEscape + kEscape + "b", 2, 1, kEscape + kEscape},
      {"abc", 1, 0, ""},
      {bold, 3, std::numeric_limits<int>::max(), kBoldOn + "cdef" + kBoldOff},  // to the end
  };
  for (const auto& [text, start, count, part] : cases)
    EXPECT_EQ(CodeTekstMid(text, start, count), part) << text;
  EXPECT_EQ(CodeTekstLeft(bold, 2), kBoldOn + "ab" + kBoldOff);
  EXPECT_EQ(CodeTekstRight(bold, 2), kBoldOn + "ef" + kBoldOff);
  EXPECT_EQ(CodeTekstRight("abc", 5), "abc");
  EXPECT_EQ(CodeTekstRight("abc", 1), "c");
  EXPECT_EQ(CodeTekstRight("abc", 0), "");
  EXPECT_EQ(CodeTekstRight("", 1), "");
  EXPECT_EQ(CodeTekstRight("ab" + kBoldOn + "c", 1), kBoldOn + "c" + kBoldOff);
}

TEST(DisplayCodes, OverwritingPadsAndCuts) {
  const struct {
    std::string text;
    int start, count;
    std::string source, result;
  } cases[] = {
      {"abc", 6, 2, "xy", "abc  xy"},
      {"abcdef", 2, 2, "xyz", "axydef"},
      {"abcdef", 2, 2, "x", "ax def"},
      {"abcdef", 2, 0, "x", "abcdef"},
      {"ab" + kBoldOn + "cd" + kBoldOff + "ef", 3, 2, "XY", "ab" + kBoldOn + "XY" + kBoldOff + "ef"},
  };
  for (auto [text, start, count, source, result] : cases) {
    CodeTekstMidZet(text, start, count, source);
    EXPECT_EQ(text, result) << source;
  }
}

TEST(DisplayCodes, RemovingCodesKeepsTheText) {
  const struct {
    std::string text;
    std::string plain;
  } cases[] = {
      {"a" + displayCode(64) + "b" + kEscape + kEscape + "c", "ab" + kEscape + "c"},
      {"a" + block(9, 0) + "b" + displayCode(3) + "c" + displayCode(13), "abc"},
      {"plain", "plain"},
  };
  for (auto [text, plain] : cases) {
    CodesVerwijderen(text);
    EXPECT_EQ(text, plain);
  }
}

TEST(DisplayCodes, TheVisibleEndAgreesWithTheLengthAndTheLastCharacterOfACut) {
  // A print keeps the last visible character of its text; visibleEnd gives it without cutting
  // the text, and must give what the cut gives whenever it gives one. Texts of random pieces:
  // plain letters, every kind of code, blocks with and without a width, and damaged codes.
  std::vector<std::string> pieces = {"a", "bc", " ", kEscape, kEscape + kEscape, kBoldOn, kBoldOff};
  for (const int code : {0, 1, 3, 13, 26, 40, 0xFF}) pieces.push_back(displayCode(code));
  for (const auto& [length, width] : {std::pair{6, 0}, {9, 0}, {8, 1}, {10, 3}, {12, 0}})
    pieces.push_back(block(length, width));
  pieces.push_back(displayCode(code::kRawData) + MKL4(11) + MKI2(0) + "<a>");
  pieces.push_back(displayCode(code::kRawData) + MKL4(40) + MKI2(0));  // longer than any text here
  std::mt19937 random(20261229);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(1, 7);
  int withLast = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int i = count(random); i > 0; --i) text += pieces[pick(random)];
    const VisibleEnd end = visibleEnd(text);
    EXPECT_EQ(end.length, ZichtbareLengte(text)) << text;
    EXPECT_EQ(measureLine(text).length, end.length) << text;
    if (!end.last || end.length <= 0) continue;
    ++withLast;
    std::string cut = CodeTekstRight(text, 1);
    CodesVerwijderen(cut);
    EXPECT_EQ(std::string(1, *end.last), cut) << text;
  }
  EXPECT_GT(withLast, 5000);
}

TEST(DisplayCodes, AGrowingLineMeasuresAsTheWholeLineDoes) {
  // The pending output line grows by prints, is cut at its start, gets its codes completed by
  // the bytes that follow them, and its tab stops change: whatever it went through, each
  // measure must be that of the whole line.
  const TabStops saved = INDENTPOSITIE;
  const std::string pieces[] = {"ab ",
                                "c",
                                kEscape,
                                kBoldOn,
                                kBoldOff,
                                displayCode(1),
                                displayCode(4),
                                displayCode(13),
                                kEscape + kEscape,
                                block(9, 2),
                                displayCode(0x83),
                                MKI2(7),
                                displayCode(code::kRawData) + MKL4(11) + MKI2(0) + "<a>"};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> step(0, 9);
  GrowingLineMeasure growing;
  std::string line;
  for (int round = 0; round < 20000; ++round) {
    const int change = step(random);
    if (change == 0) line.erase(0, std::min(line.size(), pick(random)));
    if (change == 1) {
      // Stops the line reads, and one it never reads.
      const std::size_t stop = std::array<std::size_t, 3>{1, 4, 7}[static_cast<std::size_t>(round % 3)];
      INDENTPOSITIE[stop] = INDENTPOSITIE[stop] == kDefaultTabStops[stop] ? 30 : kDefaultTabStops[stop];
    }
    if (change == 2 && !line.empty()) line.pop_back();
    if (change >= 3) line += pieces[pick(random)];
    if (line.size() > 400) line.erase(0, 200);
    const LineMeasure whole = measureLine(line);
    const LineMeasure grown = growing(line);
    EXPECT_EQ(grown.length, whole.length) << line;
    EXPECT_EQ(grown.lineEnd, whole.lineEnd) << line;
  }
  INDENTPOSITIE = saved;
}

TEST(DisplayCodes, ALineEndIsACodeAndNotAByteInsideABlock) {
  const struct {
    std::string text;
    bool lineEnd;
  } cases[] = {
      {"ab" + displayCode(13) + "c", true},
      {kBoldOn + "ab" + kBoldOff + displayCode(26), true},
      {displayCode(0x83) + MKI2(8) + MKI2(0) + displayCode(13) + "x", false},  // inside a block
      {"a" + displayCode(0x83) + MKI2(8) + MKI2(0) + displayCode(26), false},
      {kEscape + kEscape + "\x0D", false},
      {"ab" + kEscape, false},
  };
  for (const auto& [text, lineEnd] : cases) EXPECT_EQ(measureLine(text).lineEnd, lineEnd) << text;
}

TEST(DisplayCodes, TabStopsFollowWhatOutputProgramsSet) {
  const TabStops saved = INDENTPOSITIE;
  INDENTPOSITIE[1] = 20;
  EXPECT_EQ(ZichtbareLengte("ab" + displayCode(1) + "cd"), 21);
  INDENTPOSITIE = saved;
}

}  // namespace
}  // namespace tolbrix::base
