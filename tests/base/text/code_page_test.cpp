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

// è, á, ô ... have no capital in code page 437, so a surname written in capitals keeps them
// small; what a reader sees has the real capital.
TEST(CodePage, AUserFileIsReadAsUtf8OnlyWhenAllOfItIsUtf8) {
  const struct {
    std::string bytes;
    bool readInPart;
    std::string text;
  } cases[] = {{"caf\xC3\xA9", false, "caf\x82"},
               {"caf\x82", false, "caf\x82"},
               {"\xC3\xA9t\xE9", false, "\xC3\xA9t\xE9"},
               {"caf\xC3", true, "caf"},
               {"caf\xC3", false, "caf\xC3"},
               {"\xE2\x82", true, ""}};
  for (const auto& [bytes, readInPart, text] : cases)
    EXPECT_EQ(textFileToCp437(bytes, readInPart), text) << bytes;
}

TEST(CodePage, GivesAWordInCapitalsTheCapitalsThatTheCodePageLacks) {
  const struct {
    const char* text;
    const char* utf8;
    const char* ansi;
  } cases[] = {
      {"LEF\x8AVRE", "LEFÈVRE", "LEF\xC8VRE"},
      {"Lef\x8Avre", "Lefèvre", "Lef\xE8vre"},
      {"van der MEER, Fran\x87ois LEF\x8AVRE", "van der MEER, François LEFÈVRE",
       "van der MEER, Fran\xE7ois LEF\xC8VRE"},
      {"D'ALEMB\x8ART-M\x93LLE", "D'ALEMBÈRT-MÔLLE", "D'ALEMB\xC8RT-M\xD4LLE"},
      {"\x90LO\x8FSE \x98VES", "ÉLOÅSE ŸVES", "\xC9LO\xC5SE \x9FVES"},
      {"S\xA0", "Sá", "S\xE1"},                 // one capital: as likely a word in small letters
      {"GR\xA0n\x8A", "GRánè", "GR\xE1n\xE8"},  // a small n: not a word in capitals
      {"\x8A", "è", "\xE8"},
      {"STRA\xE1"
       "E",
       "STRAßE",
       "STRA\xDF"
       "E"},  // ß has no capital to give
  };
  for (const auto& [text, utf8, ansi] : cases) {
    EXPECT_EQ(cp437ToUtf8(text, ControlCodes::Keep, Capitals::Restored), utf8) << text;
    EXPECT_EQ(OEMnaarANSI(text, Capitals::Restored), ansi) << text;
  }
  EXPECT_EQ(cp437ToUtf8("LEF\x8AVRE"), "LEFèVRE") << "as stored unless asked";
  EXPECT_EQ(OEMnaarANSI("LEF\x8AVRE"), "LEF\xE8VRE");
}

}  // namespace
}  // namespace tolbrix::base
