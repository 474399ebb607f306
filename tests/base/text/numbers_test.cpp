#include "base/text/numbers.h"

#include <gtest/gtest.h>

#include "base/text/bytes.h"

namespace tolbrix::base {
namespace {

TEST(Numbers, ReadsDecimalsPrefixesAndExponentsWithoutTheLocale) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"  12.5", 12.5}, {"1E2", 100.0}, {"1D2", 100.0}, {"-3.25e-1x", -0.325}, {"&H10", 16.0},
      {"&B101", 5.0},   {"&O17", 15.0}, {"&17", 15.0},  {"+7", 7.0},           {"1.2.3", 1.2},
      {"1E", 1.0},      {"abc", 0.0},   {"", 0.0},      {".5", 0.5},           {"-", 0.0},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(VAL(text), value) << text;
}

TEST(Numbers, IntegersStopAtThePointAndWrapToTheirWidth) {
  const struct {
    const char* text;
    int ival;
    long lval;
  } cases[] = {
      {"40000", -25536, 40000}, {" -12.9", -12, -12},           {"&HFFFF", -1, 65535}, {"x1", 0, 0},
      {"4294967297", 1, 1},     {"&H7FFFFFFF", -1, 2147483647},
  };
  for (const auto& [text, ival, lval] : cases) {
    EXPECT_EQ(IVAL(text), ival) << text;
    EXPECT_EQ(LVAL(text), lval) << text;
  }
}

TEST(Numbers, DigitReadersTreatOtherCharactersTheirOwnWay) {
  EXPECT_EQ(HEX2INT("1F"), 31);
  EXPECT_EQ(HEX2INT("12345"), 0x2345);
  EXPECT_EQ(HEX2INT("1G"), 0);
  EXPECT_EQ(HEX2INT(""), 0);
  EXPECT_EQ(HEX2LNG("123456789"), 0x23456789U);
  EXPECT_EQ(DIGITIVAL(""), 0);
  EXPECT_EQ(DIGITIVAL("12a"), -1);
  EXPECT_EQ(DIGITLVAL("0042"), 42);
  EXPECT_EQ(DATUMIVAL("12a"), 120);
  EXPECT_EQ(DATUMIVAL("1 2"), 102);
  EXPECT_EQ(DATUMLVAL("18500000"), 18500000);
}

TEST(Numbers, ShiftsAreLogicalAndCountModulo32) {
  EXPECT_EQ(INTSHIFTL(1, 15), -32768);
  EXPECT_EQ(INTSHIFTL(1, 16), 0);
  EXPECT_EQ(INTSHIFTL(1, 33), 2);
  EXPECT_EQ(INTSHIFTR(-1, 12), 15);
  EXPECT_EQ(LONGSHIFTL(1, 32), 1);
  EXPECT_EQ(LONGSHIFTR(-1, 28), 15);
  EXPECT_EQ(INT2LONG(-1), 65535);
}

TEST(Numbers, RomanNumeralsCoverOneTo3999) {
  const struct {
    int n;
    const char* roman;
  } cases[] = {{1994, "MCMXCIV"}, {4000, ""}, {0, ""}, {-5, ""}, {3999, "MMMCMXCIX"}, {4, "IV"}, {40, "XL"}};
  for (const auto& [n, roman] : cases) EXPECT_EQ(RomeinsGetal(n), roman) << n;
}

TEST(Bytes, CharacterCodesAndSearchesKeepTheirBounds) {
  EXPECT_EQ(ASCMID("abc", 0), 0);
  EXPECT_EQ(ASCMID("abc", 4), 0);
  EXPECT_EQ(ASCMID("a\xE9", 2), 0xE9);
  EXPECT_EQ(CHINSTR(2, "abcb", 'b'), 2);
  EXPECT_EQ(CHINSTR(3, "abcb", 'b'), 4);
  EXPECT_EQ(CHINSTR(1, "abc", 'x'), 0);
  EXPECT_EQ(CHRINSTR(0, "abcb", 'b'), 0);
  EXPECT_EQ(CHRINSTR(4, "abcb", 'b'), 4);
  EXPECT_EQ(CHRINSTR(3, "abcb", 'b'), 2);
  EXPECT_EQ(CHRINSTR(1, "abcb", 'b'), 0);
}

TEST(Bytes, ReverseSearchMarksAWholeTextStart) {
  int start = 6;
  EXPECT_EQ(RINSTR(start, "abcabc", "bc"), 5);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(RINSTR(start, "abcabc", "bc"), 5);
  start = 4;
  EXPECT_EQ(RINSTR(start, "abcabc", "bc"), 2);
  EXPECT_EQ(start, 4);
  start = 0;
  EXPECT_EQ(RINSTR(start, "abcabc", "bc"), 0);
  start = 1;
  EXPECT_EQ(RINSTR(start, "abcabc", "bc"), 0);
}

TEST(Bytes, PackedIntegersAreLittleEndianAndShortStringsReadZero) {
  EXPECT_EQ(CVI2(MKI2(-2)), -2);
  EXPECT_EQ(CVI2("\x01"), 0);
  EXPECT_EQ(MKI2(0x12345), std::string("\x45\x23", 2));
  EXPECT_EQ(CVL4(MKL4(-123456789)), -123456789);
  EXPECT_EQ(CVL4("abc"), 0);
  EXPECT_EQ(CVIMID(std::string("xx\x34\x12", 4), 3), 0x1234);
  EXPECT_EQ(CVIMID(std::string("xx\x34\x12", 4), 4), 0);
  EXPECT_EQ(CVLMID(std::string("x\xFF\xFF\xFF\xFF", 5), 2), -1);
  EXPECT_EQ(CVLMID("abcd", 0), 0);
}

TEST(Bytes, TokensComeOffTheFront) {
  std::string rest = "a,b,c";
  EXPECT_EQ(TokenKnip(rest, ","), "a");
  EXPECT_EQ(rest, "b,c");
  rest = "abc";
  EXPECT_EQ(TokenKnip(rest, ","), "abc");
  EXPECT_EQ(rest, "");
  EXPECT_EQ(TokenKnip(rest, ","), "");
  rest = "a::b";
  EXPECT_EQ(TokenKnip(rest, "::"), "a");
  EXPECT_EQ(rest, "b");
}

TEST(Bytes, TextHelpers) {
  EXPECT_EQ(TekstOmkeren("abc"), "cba");
  EXPECT_EQ(TekenCodes("say \"a,b\"", "\","), "say <34>a<44>b<34>");
  EXPECT_EQ(TekenCodes(std::string("x\x1Ay", 3), "\x1A"), "x<26>y");
}

}  // namespace
}  // namespace tolbrix::base
