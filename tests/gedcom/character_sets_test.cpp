#include "gedcom/text/character_sets.h"

#include <gtest/gtest.h>

namespace tolbrix::gedcom {
namespace {

TEST(Ansel, ReadsCompositionsSpecialsAndPlainLetters) {
  const struct {
    const char* ansel;
    const char* cp437;
  } cases[] = {
      {"M\xE8uller", "M\x81ller"},  // umlaut u
      {"\xE2"
       "E",
       "\x90"},  // É
      {"\xE2"
       "A",
       "A"},  // no composed form in code page 437
      {"\xE4"
       "a",
       "a"},
      {"\xE9"
       "c",
       "c"},  // caron
      {"\xE5"
       "o",
       "o"},                 // macron
      {"\xA6\xB6", "OEoe"},  // ligatures
      {"\xA4\xC3", ""},      // thorn and copyright have no counterpart
      {"\xA1", "L"},
      {"Jos\xE2", "Jos"},  // a mark at the end of a value is lost
      {"\xE2\xE8"
       "a",
       "\x84"},  // of two marks the one next to the letter counts
      {"\xE2\xE8\xE3"
       "o",
       "\x93"},
      {"\xF6"
       "a\xF6o",
       "\xA6\xA7"},
      {"plain ASCII", "plain ASCII"},
  };
  for (const auto& [ansel, cp437] : cases) EXPECT_EQ(ANSELnaarOEM(ansel), cp437) << ansel;
}

TEST(Ansel, WritesDiacriticBeforeItsLetterAndDropsTheRest) {
  const struct {
    const char* cp437;
    const char* ansel;
  } cases[] = {
      {"M\x81ller", "M\xE8uller"},
      {"\xA0",
       "\xE2"
       "a"},
      {"\xE1", "\xCF"},
      {"\xF8", "\xC0"},
      {"\xA6\xA7\xAB\x9B\xC4\xE0", ""},  // ª º ½ ¢, a box line and a Greek letter
  };
  for (const auto& [cp437, ansel] : cases) EXPECT_EQ(OEMnaarANSEL(cp437), ansel) << cp437;
}

TEST(Utf8, ReadsKnownSequencesAndMarksTheRest) {
  const struct {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"\xC3\xA9", "\x82"},
      {"\xE2\x94\x80", "\xC4"},
      {"\xE2\x95\x92\xE2\x95\x93", "\xD5\xD6"},
      {"\xE2\x88\x99", "\xF9"},
      {"\xCE\xB1\xCE\xA3", "\xE0\xE4"},
      {"\xCE\xA1", "?"},          // capital rho
      {"\xC2\xA0", "?"},          // the no-break space of UTF-8
      {"\xCE\xBC", "?"},          // Greek mu, not the micro sign
      {"\xF0\x9F\x98\x80", "?"},  // an emoji
      {"\xF0"
       "abcd",
       "?d"},  // the lead byte claims three more
      {"\xC3"
       "A",
       "?"},
      {"\xA9", "?"},
      {"Ren\xC3", "Ren"},
      {"x\xE2\x88", "x"},
      {"\xE2\x80\x9Cq\xE2\x80\x9D", "\"q\""},  // typographic quotes
      {"\xE2\x82\xAC", "EUR"},                 // euro
      {"S\xC3\xB8ren \xC5\xA0imon", "S\xEDren Simon"},
      {"\xE2\x98\xBA", "?"},  // a picture of a control code is no character here
      {"abc \xC3\xA9t\xC3\xA9", "abc \x82t\x82"},
  };
  for (const auto& [utf8, cp437] : cases) EXPECT_EQ(UTF8naarOEM(utf8), cp437) << utf8;
  EXPECT_EQ(OEMnaarUTF8("\x82"), "\xC3\xA9");
  // The program keeps the \xF8 as its look-alike, and writes it back as it came in.
  EXPECT_EQ(OEMnaarUTF8("S\xED"
                        "ren"),
            "S\xC3\xB8ren");
  EXPECT_EQ(toCharacterSet(CharacterSet::Ansi,
                           "S\xED"
                           "ren"),
            "S\xF8ren");
  EXPECT_EQ(toCharacterSet(CharacterSet::Ansel,
                           "S\xED"
                           "ren"),
            "S\xB2ren");
  EXPECT_EQ(OEMnaarUTF8("a\xFF"
                        "b"),
            "a b");
}

// Every character of code page 437 that a set can carry comes back as it went out; ANSEL carries
// the 39 letters and signs it has and the ø for the program's φ, and the no-break space goes out
// in UTF-8 as a plain blank.
TEST(CharacterSets, RoundTripEveryCharacterTheSetHolds) {
  const struct {
    CharacterSet set;
    int kept;
  } cases[] = {{CharacterSet::Ansel, 96 + 40}, {CharacterSet::Ascii, 223}, {CharacterSet::Utf8, 223}};
  for (const auto& [set, expected] : cases) {
    int kept = 0;
    for (int c = 0x20; c <= 0xFE; ++c) {
      const std::string character(1, static_cast<char>(c));
      const std::string written = toCharacterSet(set, character);
      if (written.empty()) continue;  // the set lacks it, and the export drops it
      EXPECT_EQ(fromCharacterSet(set, written), character) << static_cast<int>(set) << " code " << c;
      ++kept;
    }
    EXPECT_EQ(kept, expected) << static_cast<int>(set);
  }
  EXPECT_EQ(toCharacterSet(CharacterSet::Utf8, "\xFF"), " ");
}

TEST(CharacterSets, AnsiKeepsEveryLetterBothPagesHave) {
  constexpr int kBulletOperator = 0xF9;  // goes out as its look-alike, the middle dot
  for (int c = 0x80; c <= 0xFF; ++c) {
    if (c == kBulletOperator) continue;
    const std::string character(1, static_cast<char>(c));
    const std::string written = toCharacterSet(CharacterSet::Ansi, character);
    if (written.size() == 1 && static_cast<unsigned char>(written[0]) >= 0x80) {
      EXPECT_EQ(fromCharacterSet(CharacterSet::Ansi, written), character) << c;
    }
  }
}

// Whatever the file's set, every character that code page 437 lacks is counted: folded to a
// plain letter, turned into "?", or left out.
TEST(CharacterSets, CountEveryCharacterThatCodePage437Lacks) {
  const struct {
    CharacterSet set;
    std::string in;
    std::string out;
    int changed;
  } cases[] = {
      {CharacterSet::Ansel,
       "\xE2"
       "e \xE8u \xA5",
       "\x82 \x81 \x92", 0},
      {CharacterSet::Ansel,
       "\xA1ukasz \xE1Nina \xF1"
       "a \xA4or",
       "Lukasz Nina a or", 4},
      {CharacterSet::Ansel, "\xA9 \xA7 \xB4", "  ", 3},
      {CharacterSet::Ansel, "S\xB2ren", "S\xEDren", 1},
      {CharacterSet::Ansel,
       "\xE2\xE3"
       "a and \xE2",
       "\x83 and ", 2},
      {CharacterSet::Ansi, "\xE9 \xFC \xE0", "\x82 \x81 \x85", 0},
      {CharacterSet::Ansi,
       "\xDE"
       "or \xFE \x80 \x81",
       "Thor th EUR ", 4},
      // Letters that code page 437 lacks become their plain letters, the ø the program's φ.
      {CharacterSet::Ansi, "S\xF8ren /J\xF8rgensen/, \x8Aimon /\x8Ei\x9Aka/, \x8Cuvre \x93x\x94 \xB7",
       "S\xEDren /J\xEDrgensen/, Simon /Ziska/, OEuvre \"x\" \xFA", 8},
      // The φ's byte holds the ø, so a φ is folded as well.
      {CharacterSet::Utf8, "\xC3\xA9 \xC5\x81ukasz \xE2\x99\xAD \xC5\xBD \xCF\x86ilippou",
       "\x82 Lukasz ? Z filippou", 4},
      {CharacterSet::Ascii, "plain", "plain", 0},
  };
  for (const auto& [set, in, out, changed] : cases) {
    const Converted converted = convertedIn(set, in);
    EXPECT_EQ(converted.text, out) << in;
    EXPECT_EQ(converted.changed, changed) << in;
  }
}

TEST(CharacterSets, NamedByHeadChar) {
  EXPECT_EQ(characterSetNamed("ansel"), CharacterSet::Ansel);
  EXPECT_EQ(characterSetNamed("IBMPC"), CharacterSet::Ascii);
  EXPECT_EQ(characterSetNamed("UTF-8"), CharacterSet::Utf8);
  EXPECT_EQ(characterSetNamed("UNICODE"), std::nullopt);
  EXPECT_EQ(characterSetName(CharacterSet::Ansi), "ANSI");
}

}  // namespace
}  // namespace tolbrix::gedcom
