#include "search/terms/terms.h"

#include <gtest/gtest.h>

#include "search/terms/split.h"

namespace tolbrix::search {
namespace {

TEST(SearchTerms, QuotesMakeWholeWordsAndApostrophesKeepBlanks) {
  const struct {
    const char* text;
    std::vector<Term> terms;
  } cases[] = {
      {"\"JAN\" SMITH", {{"JAN", true}, {"SMITH", false}}},
      {"'JAN SMITH'", {{"JAN SMITH", false}}},
      {"   ", {}},
      {"  A   B ", {{"A", false}, {"B", false}}},
      {"\"JAN SMITH", {{"\"JAN SMITH", false}}},  // an unclosed quote holds the rest
  };
  for (const auto& [text, terms] : cases) EXPECT_EQ(ZoektermenSplitsen(text), terms) << text;
}

TEST(SearchTerms, AWholeWordStandsBetweenBoundariesAtAnyOccurrence) {
  const Term jan{"JAN", true};
  const struct {
    const char* line;
    bool found;
  } cases[] = {
      {"12,\"JAN SMITH\",3", true},
      {"JAN,1", true},
      {"12,\"JANSEN\",3", false},
      {"12,\"JANSEN JAN\",3", true},  // the second occurrence stands alone
      {"1,'JAN'", true},
      {"1,JANJAN", false},
  };
  for (const auto& [line, found] : cases) EXPECT_EQ(WoordGevonden(line, jan), found) << line;
  EXPECT_TRUE(WoordGevonden("12,\"JANSEN\",3", Term{"JAN", false}));
  EXPECT_FALSE(WoordGevonden("anything", Term{"", true}));
}

TEST(SearchTerms, OnlyTheLettersAToZFoldCase) {
  EXPECT_EQ(upperAscii("smith \xe9mile"), "SMITH \xe9MILE");
  EXPECT_TRUE(lineMatches(upperAscii("1,\"van Berg\",\"Jan\""), ZoektermenSplitsen("BERG \"JAN\"")));
  EXPECT_FALSE(lineMatches(upperAscii("1,\"van Berg\",\"Jan\""), ZoektermenSplitsen("BERG PIET")));
  EXPECT_TRUE(lineMatches("ANY LINE", {}));
}

TEST(SearchFields, RecordsSplitAtCommasOutsideQuotesAndLoseTheirEscapes) {
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"5,\"Smith<44> John\",\"line 1<13>line 2\"", {"5", "Smith, John", "line 1\r\nline 2"}},
      {"7,,\"x\"", {"7", "", "x"}},
      {"1,\"a,b\",c,", {"1", "a,b", "c"}},
      {"2,\"say <34>hi<34>\"", {"2", "say \"hi\""}},
  };
  for (const auto& [line, fields] : cases) EXPECT_EQ(CsvSplitsen(line), fields) << line;
}

TEST(SearchFields, CuttingKeepsTheRestAndProtectsQuotedSeparators) {
  std::string text = "a;b;c";
  EXPECT_EQ(SplitsVoor(text, ";"), "a");
  EXPECT_EQ(text, "b;c");
  text = "abc";
  EXPECT_EQ(SplitsVoor(text, ";"), "abc");
  EXPECT_EQ(text, "");
  EXPECT_EQ(VulAan("abc", ' ', 5), "abc  ");
  EXPECT_EQ(VulAan("abcdef", ' ', 3), "abc");
  EXPECT_EQ(PosBuitenQuotes("f(a,b),c", ",", {'"', true}), 7u);
  EXPECT_EQ(PosBuitenQuotes("f(a,b),c", ",", {'"', false}), 4u);
  EXPECT_EQ(PosBuitenQuotes("\"a,b\",c", ",", {}), 6u);
  EXPECT_EQ(PosBuitenQuotes("\"a,b", ",", {}), 0u);
  text = "'x y' z";
  EXPECT_EQ(SplitsBuitenAanhalingen(text, " "), "'x y'");
  EXPECT_EQ(text, "z");
}

}  // namespace
}  // namespace tolbrix::search
