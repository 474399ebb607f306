#include <gtest/gtest.h>

#include "base/text/crc.h"
#include "base/text/letter_case.h"
#include "base/text/replace.h"

namespace tolbrix::base {
namespace {

TEST(TextReplacement, ResumesBehindTheInsertedText) {
  const struct {
    const char* text;
    const char* search;
    const char* replacement;
    const char* result;
  } cases[] = {
      {"aaa", "a", "aa", "aaaaaa"}, {"abab", "ab", "x", "xx"}, {"abcabc", "abc", "", ""},
      {"a    b", "  ", " ", "a b"}, {"abc", "", "x", "abc"},   {"", "a", "b", ""},
      {"xaby", "ab", "ba", "xbay"}, {"aabb", "ab", "", ""},
  };
  for (const auto& [text, search, replacement, result] : cases) {
    EXPECT_EQ(TekstVervangKopie(text, search, replacement), result) << text << " " << search;
    std::string inPlace = text;
    TekstVervang(inPlace, search, replacement);
    EXPECT_EQ(inPlace, result) << text;
  }
  EXPECT_EQ(TekstVervangKopie("\xDB"
                              "F\xDBile",
                              "\xDB", ""),
            "File");
}

TEST(LetterCase, MapsTheAccentedPairsOfCodePage437) {
  EXPECT_EQ(UPCASE("abz\x81\x82\x84\x86\x87\x91\x94\xA4\xA0"), "ABZ\x9A\x90\x8E\x8F\x80\x92\x99\xA5\xA0");
  EXPECT_EQ(LOCASE("ABZ\x9A\x90\x8E\x8F\x80\x92\x99\xA5\xB5"), "abz\x81\x82\x84\x86\x87\x91\x94\xA4\xB5");
}

TEST(LetterCase, SearchFormDropsAccentsAndPunctuation) {
  // Café-Noël, 2e in code page 437.
  EXPECT_EQ(SCASE("Caf\x82-No\x89l, 2e"), "CAFE-NOEL  2E");
  EXPECT_EQ(SCASE("\xE1\x98\xA5\x86\xC4|"), "SYNA  ");
}

TEST(Crc, MatchesTheStandardCheckValues) {
  EXPECT_EQ(UPDATECRC16(0, "123456789"), 0x31C3);
  EXPECT_EQ(~UPDATECRC32(0xFFFFFFFF, "123456789"), 0xCBF43926U);
  EXPECT_EQ(UPDATECRC32_SLOW(0xFFFFFFFF, "123456789"), UPDATECRC32(0xFFFFFFFF, "123456789"));
  EXPECT_EQ(UPDATECRC16(UPDATECRC16(0, "1234"), "56789"), 0x31C3);
  EXPECT_EQ(UPDATECRC32(7, ""), 7U);
}

}  // namespace
}  // namespace tolbrix::base
