#include <gtest/gtest.h>

#include <random>

#include "expr/code.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "small_genealogy.h"

namespace tolbrix::expr {
namespace {

// Pieces that real expressions are made of, so that random rows of them reach deep into the
// compilers and not only their first test.
constexpr std::string_view kPieces[] = {
    "(",     ")",       "{",         "}",           "[",          "]",
    "\"",    ",",       "+",         "-",           "*",          "/",
    "\\",    "^",       "%",         "=",           "<",          ">",
    "~",     "!",       " ",         " AND ",       " OR ",       " & ",
    " | ",   "NOT ",    "#",         "$",           "@",          "1",
    "42",    "3.5",     "70000",     "-7",          "SURNAME",    "SIZE",
    "BIRTH", "ALIVE",   "PLACE",     "YEARS",       "FAR",        "GHOST",
    "MID$(", "CHILD$(", "PARTNER$(", "CONTENTS(",   "CONTENTS$(", "IF(",
    "IF$(",  "DATE$",   "AGE$(",     "FIELDEXIST(", "SEX$",       "PRIV_RESTRICTION",
    "TRUE",  "MALE$",   "[VADER]",   "[FATHER]",    "[AGE]",      "\xA0",
    "\xFF",  "\x01",    "\x84",      "a",
};

std::string randomText(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> count(0, 24);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::string text;
  for (std::size_t n = count(random); n > 0; --n) text += kPieces[piece(random)];
  return text;
}

// Whatever is typed, the compilers end, and what they accept is code that reads back whole.
TEST(CompilerFuzz, RandomTextCompilesToWellFormedCodeOrFails) {
  const testing::SmallGenealogy genealogy;
  std::mt19937 random(20240611);
  constexpr std::uint32_t kKinds[] = {1, 2, 4, 8, 1 | kNumbersInText, 4 | kSilent};
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string source = randomText(random);
    for (const std::uint32_t kind : kKinds) {
      std::string code;
      if (!ExpressieCompileer(source, code, kind)) continue;
      ++accepted;
      const auto expressionKind = static_cast<ExpressionKind>(kind & kKindMask);
      EXPECT_TRUE(isWellFormed(code, expressionKind)) << source << " as " << (kind & kKindMask);
    }
    AFWEZIGEVELDEN.clear();
  }
  EXPECT_GT(accepted, 1000);
}

TEST(CompilerFuzz, DeepNestingEndsWithoutExhaustingTheStack) {
  const testing::SmallGenealogy genealogy;
  const auto repeated = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string sources[] = {
      repeated("(", 5000) + "1" + repeated(")", 5000),
      repeated("NOT ", 5000) + "SIZE=1",
      repeated("[VADER]", 4000) + "SURNAME",
      repeated("MID$(", 3000) + "\"a\"" + repeated(",1)", 3000),
      repeated("1+", 5000) + "1",
      repeated("SIZE=1 AND ", 2000) + "SIZE=1",
  };
  for (const std::string& source : sources) {
    for (const std::uint32_t kind : {1u, 2u, 4u, 8u}) {
      std::string code;
      if (ExpressieCompileer(source, code, kind)) {
        EXPECT_TRUE(isWellFormed(code, static_cast<ExpressionKind>(kind))) << source.substr(0, 40);
      }
    }
  }
}

// A condition left out of a function is compiled as empty code, which holds: the code must
// read back, or a program or list that uses it is refused once it is stored.
TEST(CodeReader, AcceptsAConditionLeftOutOfAFunction) {
  const testing::SmallGenealogy genealogy;
  const struct {
    const char* source;
    const char* value;
  } cases[] = {{"IF$(, \"a\", \"b\")", "a"}, {"IF$(,\"a\")", "a"}, {"IF$()", ""}};
  for (const auto& [source, value] : cases) {
    std::string code;
    ASSERT_TRUE(ExpressieCompileer(source, code, 1)) << source;
    EXPECT_TRUE(isWellFormed(code, ExpressionKind::kText)) << source << ": " << testing::hex(code);
    EXPECT_EQ(TextBer(std::string_view(code).substr(2), kPersonContext), value) << source;
  }
}

TEST(CodeReader, RefusesTruncatedOrForeignCode) {
  const std::string_view broken[] = {
      {"\x05\x00\x04", 3},          // shorter than its length
      {"\x02\x00\x63\x01", 4},      // 99 is no number keyword
      {"\x03\x00\x04\x01\x40", 5},  // "@" is no operator
      {"\xFF\xFF", 2},              // negative length
      {"\x00", 1},
  };
  for (const std::string_view code : broken)
    EXPECT_FALSE(isWellFormed(code, ExpressionKind::kNumber)) << testing::hex(code);
  CodeReader reader(std::string_view{"\x01", 1});
  EXPECT_EQ(reader.int16(), 1);
  EXPECT_TRUE(reader.broken());
  EXPECT_TRUE(isWellFormed(std::string_view{"\x00\x00", 2}, ExpressionKind::kLogical));
  EXPECT_FALSE(isWellFormed(std::string_view{"\x00\x00", 2}, ExpressionKind::kComparison));
}

}  // namespace
}  // namespace tolbrix::expr
