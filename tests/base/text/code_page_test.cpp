#include "base/text/code_page.h"

#include <gtest/gtest.h>

namespace tolbrix::base {
namespace {

TEST(CodePage, WindowsTextBecomesCodePage437) {
  const struct {
    std::string ansi;
    std::string oem;
  } cases[] = {
      {"\xC6r\xF8", "\x92r\xED"},  // Æ r ø: ø has only φ in code page 437
      {"a\xA0"
       "b",
       "ab"},                             // the no-break space is dropped
      {"\xC0\xC8\xD5\xFD\x9F", "AEOyY"},  // letters that 437 lacks become their base letter
      {"\xE9\xFC\xDF\xB7", "\x82\x81\xE1\xF9"},
      {"plain ASCII ~", "plain ASCII ~"},
  };
  for (const auto& [ansi, oem] : cases) EXPECT_EQ(ANSInaarOEM(ansi), oem) << ansi;
}

TEST(CodePage, CodePage437BecomesWindowsText) {
  const struct {
    std::string oem;
    std::string ansi;
  } cases[] = {
      {"\xDA\xC4\xBF\xB3\xC0\xD9", "+-+|++"},  // a frame becomes ASCII art
      {"\xC9\xCD\xBB", "+-+"},
      {"\xB0\xDB\xE0", ""},  // shading, blocks and most Greek letters are dropped
      {"\xED\xF9\x82", "\xF8\xB7\xE9"},
      {"plain ASCII ~", "plain ASCII ~"},
  };
  for (const auto& [oem, ansi] : cases) EXPECT_EQ(OEMnaarANSI(oem), ansi) << oem;
}

TEST(CodePage, Utf8RoundTripsEveryCharacterOfCodePage437) {
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    for (const ControlCodes controls : {ControlCodes::Keep, ControlCodes::AsPictures}) {
      const Cp437Text back = utf8ToCp437(cp437ToUtf8(one, controls));
      if (c == 0 && controls == ControlCodes::AsPictures) continue;  // code 0 is shown as a blank
      EXPECT_EQ(back.text, one) << c;
      EXPECT_FALSE(back.firstMissing) << c;
    }
  }
}

TEST(CodePage, KnownCharactersAndPictures) {
  EXPECT_EQ(cp437ToUtf8("Caf\x82 \xC9\xCD\xBB"), "Café ╔═╗");
  EXPECT_EQ(cp437ToUtf8("\x14\x15\x01\x7F", ControlCodes::AsPictures), "¶§☺⌂");
  EXPECT_EQ(cp437ToUtf8("\r\n\x1B"), "\r\n\x1B");
  EXPECT_EQ(utf8ToCp437("Noël ß β µ μ").text, "No\x89l \xE1 \xE1 \xE6 \xE6");
}

TEST(CodePage, MissingAndMalformedCharactersAreMarked) {
  const struct {
    std::string utf8;
    std::string text;
    std::size_t firstMissing;
  } cases[] = {
      {"ab€", "ab?", 2},
      {"a\xC3", "a?", 1},  // cut off
      {"\xC0\xAF"
       "x",
       "??x", 0},                          // overlong slash
      {"a\xED\xA0\x80", "a???", 1},        // a surrogate
      {"\xF4\x90\x80\x80", "????", 0},     // beyond U+10FFFF
      {"ok \xF0\x9F\x98\x80", "ok ?", 3},  // outside the code page
  };
  for (const auto& [utf8, text, firstMissing] : cases) {
    const Cp437Text got = utf8ToCp437(utf8);
    EXPECT_EQ(got.text, text) << utf8;
    EXPECT_EQ(got.firstMissing, firstMissing) << utf8;
  }
}

}  // namespace
}  // namespace tolbrix::base
