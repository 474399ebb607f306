#include <gtest/gtest.h>

#include "expr/code.h"
#include "expr/compiler.h"
#include "small_genealogy.h"

namespace tolbrix::expr {
namespace {

using testing::hex;
using testing::SmallGenealogy;

constexpr std::uint32_t kText = 1, kNumber = 2, kLogical = 4, kComparison = 8;
constexpr std::uint32_t kNum = kNumbersInText;

struct Case {
  std::uint32_t kind;
  std::string_view source;
  std::string_view code;  // empty: the source does not compile
};

template <std::size_t N>
void check(const Case (&cases)[N]) {
  for (const auto& [kind, source, expected] : cases) {
    const SmallGenealogy genealogy;
    std::string code;
    const bool compiled = ExpressieCompileer(source, code, kind);
    if (expected.empty()) {
      EXPECT_FALSE(compiled) << source << " gave " << hex(code);
    } else {
      EXPECT_TRUE(compiled) << source;
      if (compiled) {
        EXPECT_EQ(hex(code), expected) << source;
      }
    }
  }
}

TEST(NumberCompiler, WritesOperandsAndOperatorsInSourceOrder) {
  const Case cases[] = {
      {kNumber, "7", "00 00 07"},
      {kNumber, "300", "03 00 03 2C 01"},
      {kNumber, "1+2*3", "08 00 04 01 2B 04 02 2A 04 03"},
      {kNumber, "-5", "03 00 03 FB FF"},
      {kNumber, "1.5", "09 00 02 98 3A 00 00 00 00 00 00"},
      {kNumber, "70000", "09 00 02 00 27 B9 29 00 00 00 00"},
      {kNumber, "3-5", "05 00 04 03 2D 04 05"},
      {kNumber, "3 - -5", "06 00 04 03 2D 03 FB FF"},
      {kNumber, "2*(3+4)", "0B 00 04 02 2A 00 05 00 04 03 2B 04 04"},
      {kNumber, "  8 \\ 3 ^ 2 % 4 / 1", "0E 00 04 08 5C 04 03 5E 04 02 25 04 04 2F 04 01"},
      {kNumber, "((9))", "04 00 00 00 00 09"},
      {kNumber, "SIZE", "02 00 0D 09"},
      {kNumber, "size", "02 00 0D 09"},
      {kNumber, "YEARS", "02 00 12 09"},
      {kNumber, "NR+RELNR", "05 00 0D 01 2B 12 01"},
      {kNumber, "[VADER]SIZE", "03 00 15 0D 09"},
      {kNumber, "[FATHER][MOEDER]SIZE", "04 00 15 16 0D 09"},
      {kNumber, "[MAN]YEARS+[WIFE]YEARS", "07 00 17 12 09 2B 18 12 09"},
      {kNumber, "TRUE", "03 00 03 FF FF"},
      {kNumber, "FALSE", "00 00 00"},
      {kNumber, "PRIV_DEAD", "00 00 1E"},
      {kNumber, "PAGE", "01 00 28"},
      {kNumber, "#12", "02 00 07 0C"},
      {kNumber, "LEN(NAME)", "05 00 36 02 00 0B 05"},
      {kNumber, "CONTENTS(NAME)", "0A 00 35 07 00 5C 00 00 05 00 00 01"},
      {kNumber, "IF(, 1, 2)", "09 00 82 00 00 00 00 01 00 00 02"},
      {kNumber, "PRIV_RESTRICTION", "07 00 8B 00 00 00 00 00 01"},
      {kNumber, "PERSTATUS", "04 00 62 00 00 00"},
      {kNumber, "FIELDEXIST(NAME)", "0C 00 5E 00 00 04 00 4E 41 4D 45 00 00 01"},
      {kNumber, "FIELDEXIST(X)", "08 00 5E 00 00 00 00 00 00 00"},
      {kNumber, "FIELDTYPE(X)", ""},
      {kNumber, "", ""},
      {kNumber, "1+", ""},
      {kNumber, "1 2", ""},
      {kNumber, "-X", ""},
      {kNumber, "\"a\"", ""},
      {kNumber, "BIRTH", ""},
      {kNumber, "SURNAME", ""},
      {kNumber, "ALIVE", ""},
      {kNumber, "HUSBAND", "02 00 12 02"},
      {kNumber, "[VADER] SIZE", ""},
      {kNumber, "[LEEFTIJD]", ""},
      {kNumber, "MID$(NAME,1)", ""},
      {kNumber, "#3$", ""},
      {kNumber, "VAL(1", ""},
      {kNumber, "(1+2", ""},
  };
  check(cases);
}

TEST(TextCompiler, JoinsItemsAndUsesTheShortFormForOneLiteral) {
  const Case cases[] = {
      {kText, "", "00 00 00 00"},
      {kText, "   ", "00 00 00 00"},
      {kText, "\"abc\"", "00 00 03 00 61 62 63"},
      {kText, "\"a+b\"", "00 00 03 00 61 2B 62"},
      {kText, "\"a\"+\"b\"", "09 00 01 01 00 61 2B 01 01 00 62"},
      {kText, "SURNAME", "02 00 0B 04"},
      {kText, "PLACE", "02 00 10 04"},
      {kText, "SURNAME(2-5)", "0A 00 0C 04 47 00 00 02 47 00 00 05"},
      {kText, "SURNAME(-5)", "07 00 0C 04 4C 47 00 00 05"},
      {kText, "SURNAME (3-)", "07 00 0C 04 47 00 00 03 4C"},
      {kText, "PLACE(\"a\"-\"b\")", "0E 00 11 04 54 00 00 01 00 61 54 00 00 01 00 62"},
      {kText, "SURNAME(2)", ""},
      {kText, "[AGE]", "01 00 1C"},
      {kText, "[VOORLETTERS]", "01 00 1D"},
      {kText, "[VADER]SURNAME", "03 00 15 0B 04"},
      {kText, "[VADER] SURNAME", ""},
      {kText, "[VADER]", ""},
      {kText, "@ + \"x\"", "06 00 C8 2B 01 01 00 78"},
      {kText, "MARK$", "01 00 4F"},
      {kText, "MALE$", "00 00 01 00 4D"},
      {kText, "#7$", "02 00 06 07"},
      {kText, "(SURNAME)", "05 00 00 02 00 0B 04"},
      {kText, "5", ""},
      {kText | kNum, "5", "09 00 33 00 00 05 03 00 03 FF FF"},
      {kText | kNum, "SIZE", "02 00 0B 09"},
      {kText | kNum, "PAGE", "09 00 33 01 00 28 03 00 03 FF FF"},
      {kText, "SIZE", ""},
      {kText, "PAGE", "00 00 00 00"},
      {kText | kSilent, "PAGE", ""},
      {kText, "MID$(NAME, 2)", "0D 00 31 02 00 0B 05 00 00 02 03 00 03 FF FF"},
      {kText, "mid$(\"Ab\",1,2)", "0D 00 31 00 00 02 00 41 62 00 00 01 00 00 02"},
      {kText, "MID$({NAME, 2})", "0D 00 31 02 00 0B 05 00 00 02 03 00 03 FF FF"},
      {kText, "AGE$(A, B)", "0C 00 3A 00 00 00 00 00 00 00 00 00 00 00"},
      {kText, "CONTENTS$(NAME)", "07 00 5C 00 00 05 00 00 01"},
      {kText, "CONTENTS$(PLACE)", "07 00 5C 00 00 04 00 00 02"},
      {kText, "CONTENTS$(FAR)", "09 00 5C 03 00 03 2C 01 00 00 01"},
      {kText, "CONTENTS$(\"x\")", ""},
      {kText, "CONTENTS$(X)", "08 00 5C 02 00 04 00 00 00 00"},
      {kText, "DATE$", "0A 00 4B 00 00 00 00 00 00 01 00 2A"},
      {kText, "CHILD$(X)", "0D 00 66 00 00 00 00 00 01 00 20 00 00 00 00"},
      {kText, "CHILD$(3, SURNAME)", "0D 00 66 00 00 03 00 00 01 00 20 02 00 0B 04"},
      {kText, "PARTNER$(\"a\", SURNAME)", "0D 00 6E 00 00 00 00 00 01 00 61 02 00 0B 04"},
      {kText, "IF$(SIZE = 1, \"a\", \"b\")",
       "1A 00 83 0D 00 53 0A 00 47 02 00 0D 09 3D 47 00 00 01 00 00 01 00 61 00 00 01 00 62"},
      {kText, "SEX$", "09 00 77 00 00 00 00 00 00 00 00"},
      {kText, "FAR", ""},
      {kText, "FAR(1-2)", ""},
      {kText, "\"a\" SURNAME", ""},
      {kText, "SURNAME NAME", "00 00 00 00"},
      {kText, "SURNAME+", ""},
      {kText, "\"abc", ""},
      {kText, "MID$(NAME", ""},
      {kText, "X$", ""},
      {kText, "LEN(NAME)", ""},
  };
  check(cases);
}

TEST(ComparisonCompiler, ChoosesNumbersTextsOrDates) {
  const Case cases[] = {
      {kComparison, "SIZE=5", "0A 00 47 02 00 0D 09 3D 47 00 00 05"},
      {kComparison, "SURNAME=\"x\"", "0C 00 54 02 00 0B 04 3D 54 00 00 01 00 78"},
      {kComparison, "BIRTH=\"1\"", "0C 00 44 02 00 0B 06 3D 44 00 00 01 00 31"},
      {kComparison, "\"1\"<WEDDING", "0C 00 44 00 00 01 00 31 3C 44 02 00 10 05"},
      {kComparison, "SURNAME=5", ""},
      // A number shown as text does not end the run of date items, so this side counts as a date.
      {kComparison | kNum, "SURNAME=5", "12 00 44 02 00 0B 04 3D 44 09 00 33 00 00 05 03 00 03 FF FF"},
      {kComparison, "SIZE<>1", "0A 00 47 02 00 0D 09 23 47 00 00 01"},
      {kComparison, "SIZE<=1", "0A 00 47 02 00 0D 09 F3 47 00 00 01"},
      {kComparison, "SIZE>=1", "0A 00 47 02 00 0D 09 F2 47 00 00 01"},
      {kComparison, "SIZE==1", "0A 00 47 02 00 0D 09 CD 47 00 00 01"},
      {kComparison, "NAME~!\"a\"", "0C 00 54 02 00 0B 05 21 54 00 00 01 00 61"},
      {kComparison, "NAME~\"=\"", "0C 00 54 02 00 0B 05 7E 54 00 00 01 00 3D"},
      {kComparison, "SIZE>1", "0A 00 47 02 00 0D 09 3E 47 00 00 01"},
      {kComparison, "ALIVE", "0C 00 54 02 00 0B 07 3D 54 00 00 01 00 4A"},
      {kComparison, "not ALIVE", "0C 00 54 02 00 0B 07 3D 54 00 00 01 00 4E"},
      {kComparison, "CHURCH", "0C 00 54 02 00 10 06 3D 54 00 00 01 00 4A"},
      {kComparison, "SURNAME", ""},
      {kComparison, "NOBODY", ""},
      {kComparison, "", ""},
      {kComparison, "SIZE=", ""},
  };
  check(cases);
}

TEST(LogicalCompiler, GroupsJoinersToTheRightInSourceOrder) {
  constexpr std::string_view kSize1 = "53 0A 00 47 02 00 0D 09 3D 47 00 00 01";
  const std::string size2 = "0A 00 47 02 00 0D 09 3D 47 00 00 02";
  const std::string size3 = "0A 00 47 02 00 0D 09 3D 47 00 00 03";
  const std::string andOr = "29 00 " + std::string{kSize1} + " 41 53 " + size2 + " 4F 53 " + size3;
  const std::string notBoth = "1E 00 65 1B 00 " + std::string{kSize1} + " 41 53 " + size2;
  const std::string bothBracketed = "1E 00 45 1B 00 " + std::string{kSize1} + " 41 53 " + size2;
  const std::string notInside = "1E 00 " + std::string{kSize1} + " 41 45 0D 00 73 " + size2;
  const Case cases[] = {
      {kLogical, "", "00 00"},
      {kLogical, "   ", "00 00"},
      {kLogical, "SIZE=1", "0D 00 53 0A 00 47 02 00 0D 09 3D 47 00 00 01"},
      {kLogical, "SIZE=1 AND SIZE=2 OR SIZE=3", andOr},
      {kLogical, "SIZE=1 & SIZE=2 | SIZE=3", andOr},
      {kLogical, "NOT (SIZE=1 AND SIZE=2)", notBoth},
      {kLogical, "SIZE=1 AND (NOT SIZE=2)", notInside},
      {kLogical, "(SIZE=1 AND SIZE=2)", bothBracketed},
      {kLogical, "NOT ALIVE", "0F 00 73 0C 00 54 02 00 0B 07 3D 54 00 00 01 00 4A"},
      {kLogical, "NAME=\" AND \"", "13 00 53 10 00 54 02 00 0B 05 3D 54 00 00 05 00 20 41 4E 44 20"},
      {kLogical, "size=1 and size=2", ""},
      {kLogical, "SIZE=1 AND", ""},
      {kLogical, "SIZE=1 AND  AND SIZE=2", ""},
      {kLogical, "NAME=\"x AND SIZE=1", ""},
  };
  check(cases);
}

TEST(CompileEntry, RefusesUnknownKindsAndLeavesTheCodeAlone) {
  const SmallGenealogy genealogy;
  std::string code = "kept";
  EXPECT_FALSE(ExpressieCompileer("1", code, 3));
  EXPECT_FALSE(ExpressieCompileer("1", code, 0));
  EXPECT_EQ(code, "kept");
}

// A field reference holds the field number in one byte, so a field beyond 255 would read another
// field; it is refused wherever it would be written as a byte.
TEST(CompileEntry, RefusesFieldsBeyondOneByte) {
  const SmallGenealogy genealogy;
  std::string code;
  for (const auto kind : {kText, kText | kNum, kNumber, kComparison, kLogical}) {
    EXPECT_FALSE(ExpressieCompileer("FAR", code, kind)) << kind;
  }
  EXPECT_FALSE(ExpressieCompileer("FAR = \"x\"", code, kLogical));
  EXPECT_TRUE(AFWEZIGEVELDEN.empty());
}

TEST(CompileEntry, ListsEveryNameThatIsNoFieldOnce) {
  const SmallGenealogy genealogy;
  std::string code;
  ASSERT_TRUE(ExpressieCompileer("GHOST = 1 AND WRAITH = GHOST", code, kLogical));
  EXPECT_EQ(AFWEZIGEVELDEN, "|GHOST|WRAITH|");
  ASSERT_TRUE(ExpressieCompileer("spook+\"a\"", code, kText));
  EXPECT_EQ(AFWEZIGEVELDEN, "|GHOST|WRAITH|SPOOK|");
  EXPECT_FALSE(ExpressieCompileer("SHADE", code, kText | kSilent));
  EXPECT_EQ(AFWEZIGEVELDEN, "|GHOST|WRAITH|SPOOK|");
}

TEST(CompileEntry, MarksDateExpressions) {
  const struct {
    std::string_view source;
    bool date;
  } cases[] = {
      {"BIRTH", true},       {"WEDDING", true},        {"BIRTH+\"x\"", false}, {"DATE$", true},
      {"DAY$(BIRTH)", true}, {"DAY$(SURNAME)", false}, {"SURNAME", false},     {"\"1-1-2000\"", false},
  };
  for (const auto& [source, date] : cases) {
    const SmallGenealogy genealogy;
    std::string code;
    ASSERT_TRUE(ExpressieCompileer(source, code, kText)) << source;
    EXPECT_EQ(DATUMEXPRESSIE, date) << source;
  }
}

TEST(CompileEntry, RefusesCodeTooLongForItsLengthWord) {
  const SmallGenealogy genealogy;
  std::string code;
  EXPECT_FALSE(ExpressieCompileer("\"" + std::string(40000, 'a') + "\"", code, kText));
  EXPECT_TRUE(ExpressieCompileer("\"" + std::string(30000, 'a') + "\"", code, kText));
}

}  // namespace
}  // namespace tolbrix::expr
