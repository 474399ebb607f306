#include "expr/scanner.h"

#include <gtest/gtest.h>

namespace tolbrix::expr {
namespace {

TEST(Scanner, FindsDelimitersOutsideQuotesAndBrackets) {
  const std::string text = "a,(b,c),\"d,e\",f";
  const struct { std::int16_t from, found; } cases[] = {{1, 2}, {3, 8}, {9, 14}, {15, 0}, {16, 0}, {-1, 0}};
  for (const auto& [from, found] : cases) {
    std::int16_t position = from;
    EXPECT_EQ(TokenZoek(text, ",", position), found != 0) << from;
    EXPECT_EQ(position, found) << from;
  }
}

TEST(Scanner, FailsOnStrayOrMismatchedBrackets) {
  std::int32_t position = 1;
  EXPECT_FALSE(TokenZoekL("a)b,c", ",", position));
  EXPECT_EQ(position, 0);
  position = static_cast<std::int32_t>(0x80000001u);
  EXPECT_TRUE(TokenZoekL("a)b,c", ",", position));
  EXPECT_EQ(position, 4);
  const struct {
    std::string_view text;
    std::optional<std::size_t> found;
  } cases[] = {
      {"(a},b", std::nullopt}, {"{a},b", 3}, {"\"a,b", std::nullopt},
      {"(a,b)", std::nullopt}, {"(a)b)", 2}, {"x\"", std::nullopt},
  };
  for (const auto& [text, found] : cases) {
    const std::string_view delimiters = text == "(a)b)" ? ")" : ",";
    EXPECT_EQ(findDelimiter(text, delimiters, 0), found) << text;
  }
}

TEST(Scanner, FindsTheBracketThatClosesAnOpeningOne) {
  EXPECT_EQ(findDelimiter("f(a(b)c)d", ")", 1), 7u);
  EXPECT_EQ(findDelimiter("f(a(b)c)d", "(", 0), std::nullopt);
  const std::string deep = std::string(kMaxBracketDepth, '(') + std::string(kMaxBracketDepth, ')');
  EXPECT_EQ(findDelimiter(deep, ")", 0), deep.size() - 1);
  EXPECT_EQ(findDelimiter("(" + deep + ")", ")", 0), std::nullopt);
  EXPECT_EQ(findDelimiter(std::string(kSearchLimit, 'a') + ",", ",", 0), std::nullopt);
}

TEST(Scanner, RemovesEnclosingBracketPairsOnly) {
  const struct {
    std::string_view text, stripped;
    bool removed;
  } cases[] = {
      {"(a)", "a", true},
      {"((a))", "a", true},
      {"{(a)}", "a", true},
      {"(a)(b)", "(a)(b)", false},
      {"(a)+(b)", "(a)+(b)", false},
      {"a", "a", false},
      {"()", "", true},
      {"(a", "(a", false},
  };
  for (const auto& [text, stripped, removed] : cases) {
    std::string changed{text};
    EXPECT_EQ(HaakjesVerwijderen(changed), removed) << text;
    EXPECT_EQ(changed, stripped) << text;
  }
}

}  // namespace
}  // namespace tolbrix::expr
