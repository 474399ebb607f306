#include "engine/fields/display_forms.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/io/sysinfo.h"
#include "engine/fields/display_state.h"
#include "texts/lng.h"

namespace tolbrix::engine {
namespace {

// A language's texts by number, as a test gives them; "" for a number it does not give.
std::string textIn(const std::map<int, std::string>& texts, int number) {
  const auto found = texts.find(number);
  return found == texts.end() ? "" : found->second;
}

std::string dutchText(int number) {
  static const std::map<int, std::string> texts = {
      {txt::kDateAbout, "ca."},
      {txt::kDateBefore, "voor"},
      {txt::kWeekdaySaturday, "zaterdag"},
      {txt::kWeekdayShortSunday + 6, "za"},
      {txt::kMonthJanuary, "januari"},
      {txt::kMonthJanuary + 2, "maart"},
      {txt::kMonthShortJanuary + 2, "mrt"},
      {txt::kMonthAbbreviatedJanuary + 2, "   "},
  };
  return textIn(texts, number);
}

TEST(DateDisplayForm, WritesStoredDatesAfterTheTemplate) {
  const base::DateLayout layout;
  const struct {
    const char* dateTemplate;
    const char* stored;
    const char* shown;  // nullptr: left as it is
  } cases[] = {
      {"4 1 6 3", "01-01-2000", "zaterdag 1 januari 2000"},
      {"^5 $1 *6 3", "01-01-2000", "Za  1 JANUARI 2000"},
      {"01-02-3", "05-03-1850", "05-03-1850"},
      {"1-2-3", "05-03-1850", "5-3-1850"},
      {"01-02-3", "03-1850", "03-1850"},
      {"4 1 6 3", "03-1850", "maart 1850"},
      {"1 8 3", "05-03-1850", "5 mrt 1850"},
      {"4 1 6 3", "ca. 1850", "ca. 1850"},
      {"4 1 6 3", "VOOR 1850", "VOOR 1850"},
      {"4 1 6 3", "ca. 18500", nullptr},
      {"4 1 6 3", "Leiden", nullptr},
      {"4 1 6 3", "31-02-1850", nullptr},
  };
  for (const auto& [dateTemplate, stored, shown] : cases) {
    const auto form = dateDisplayForm(stored, layout, dateTemplate, dutchText);
    if (shown)
      EXPECT_EQ(form.value_or("(none)"), shown) << dateTemplate << " | " << stored;
    else
      EXPECT_FALSE(form) << stored;
  }
}

std::string englishText(int number) {
  static const std::map<int, std::string> texts = {
      {txt::kDateAbout, "abt"}, {txt::kDateBefore, "bef"}, {txt::kDateAfter, "aft"}};
  return textIn(texts, number);
}

std::string frenchText(int number) {
  static const std::map<int, std::string> texts = {
      {txt::kDateAbout, "vers"}, {txt::kDateBefore, "avant"}, {txt::kDateAfter, "après"}};
  return textIn(texts, number);
}

// Data typed in English and written out in French: each qualifier in the French word of the
// same meaning; the output's own words, and anything else, as they stand.
TEST(DateDisplayForm, WritesAStoredQualifierInTheOutputsWord) {
  const base::DateLayout layout;
  const TextOf stored = englishText;
  const struct {
    const char* stored;
    const char* shown;  // nullptr: left as it is
  } cases[] = {
      {"abt 1768", "vers 1768"}, {"BEF 1840", "avant 1840"}, {"aft 1835", "après 1835"},
      {"vers 1768", nullptr},    {"abt", nullptr},           {"03-02-1831", nullptr},
      {"Leiden", nullptr},       {"est 1800", nullptr},
  };
  for (const auto& [date, shown] : cases) {
    const auto words = qualifierInOutputWords(date, frenchText, stored);
    if (shown)
      EXPECT_EQ(words.value_or("(none)"), shown) << date;
    else
      EXPECT_FALSE(words) << date;
  }
  EXPECT_EQ(dateDisplayForm("abt 1768", layout, "4 1 6 3", frenchText, &stored).value_or(""), "vers 1768");
  EXPECT_EQ(dateDisplayForm("vers 1768", layout, "4 1 6 3", frenchText, &stored).value_or(""), "vers 1768");
}

std::string germanText(int number) {
  static const std::map<int, std::string> texts = {{txt::kDateAbout, "ca."},
                                                   {txt::kDateEstimated, "gesch"},
                                                   {txt::kDateCalculated, "ber."},
                                                   {txt::kDateEstimatedWritten, "gesch\x84tzt"},
                                                   {txt::kDateCalculatedWritten, "berechnet"},
                                                   {txt::kDateBetween, "zwischen"},
                                                   {txt::kDateBetweenAnd, "und"},
                                                   {txt::kDateFrom, "von"},
                                                   {txt::kDateFromTo, "bis"}};
  return textIn(texts, number);
}

// What a date field holds in short (a qualifier's abbreviation, a range of two years) is
// written in the output's words when dates are written out or told in prose.
TEST(DateDisplayForm, WritesAbbreviatedQualifiersAndRangesInWords) {
  const base::DateLayout layout;
  const TextOf stored = englishText;
  const struct {
    const char* stored;
    const char* shown;  // nullptr: left as it is
  } cases[] = {
      {"gesch 1924", "gesch\x84tzt 1924"},
      {"ber. 1995", "berechnet 1995"},
      {"ca. 1850", "ca. 1850"},
      {" 1950~1955", "zwischen 1950 und 1955"},
      {"1930..1935", "von 1930 bis 1935"},
      {"1930..", nullptr},
      {"19a0~1955", nullptr},
      {"1950~19555", nullptr},
  };
  for (const auto& [date, shown] : cases) {
    const auto written = dateDisplayForm(date, layout, "4 1 6 3", germanText, &stored);
    if (shown)
      EXPECT_EQ(written.value_or("(none)"), shown) << date;
    else
      EXPECT_FALSE(written) << date;
  }
  // Prose says the same in words when dates are not written out; other readers keep the short
  // forms, which the exports read back.
  EXPECT_EQ(dateInWords("gesch 1924", germanText, stored).value_or(""), "gesch\x84tzt 1924");
  EXPECT_EQ(dateInWords(" 1950~1955", germanText, stored).value_or(""), "zwischen 1950 und 1955");
  EXPECT_FALSE(dateInWords("ca. 1850", germanText, stored));
  EXPECT_FALSE(dateInWords("01-02-1850", germanText, stored));
  EXPECT_FALSE(qualifierInOutputWords("gesch 1924", germanText, stored));
  EXPECT_FALSE(qualifierInOutputWords(" 1950~1955", germanText, stored));
}

TEST(SurnameForm, ArrangesTheSurnameAroundItsPrefix) {
  const std::string prefixes = " VAN  DER  DE ";
  const struct {
    const char* surname;
    bool before, upper, recognised;
    SurnamePart part;
    const char* shown;
  } cases[] = {
      {"van der Berg", true, false, true, SurnamePart::Arranged, "Berg, van der"},
      {"van der Berg", false, true, true, SurnamePart::Arranged, "van der BERG"},
      {"van der Berg", true, true, true, SurnamePart::Arranged, "BERG, van der"},
      {"van der Berg", false, false, true, SurnamePart::PrefixOnly, "van der"},
      {"van der Berg", false, false, true, SurnamePart::WithoutPrefix, "Berg"},
      {"Berg-van Dijk", false, true, true, SurnamePart::Arranged, "BERG-van DIJK"},
      {"Berg--van Dijk", false, true, true, SurnamePart::Arranged, "BERG--van DIJK"},
      {"Berg \"van\" Dijk", false, true, true, SurnamePart::Arranged, "BERG \"VAN\" DIJK"},
      {"van (der) Berg", false, true, true, SurnamePart::Arranged, "van (der) BERG"},
      {"van der Berg", false, true, false, SurnamePart::Arranged, "VAN DER BERG"},
      {"van der Berg", true, false, false, SurnamePart::Arranged, "van der Berg"},
      {"van", true, false, true, SurnamePart::Arranged, "van"},
      {"de \"van\" Wit", true, false, true, SurnamePart::Arranged, "\"van\" Wit, de"},
      {"Berg \"van der\" Dijk", false, true, true, SurnamePart::Arranged, "BERG \"VAN DER\" DIJK"},
      {"DE Vries-van der Meulenbroekhuizen", true, true, true, SurnamePart::Arranged,
       "VRIES-van der MEULENBROEKHUIZEN, DE"},
      {"van der Berg", false, true, true, SurnamePart::WithoutPrefix, "BERG"},
  };
  for (const auto& [surname, before, upper, recognised, part, shown] : cases)
    EXPECT_EQ(surnameForm(surname, part, {before, upper, recognised, prefixes}), shown) << surname;
}

// The shown forms are kept between reads: each change of the display options, the prefix
// setting or the prefix list must show the surname anew.
TEST(SurnameForm, FollowsEveryChangeOfTheDisplayOptionsAndPrefixes) {
  const ScopedDisplayOptions keptOptions(WEERGAVEOPTIES);
  const ScopedGlobal<std::string> keptPrefixes(VOORVOEGSEL, " VAN  DER ");
  const ScopedGlobal<std::int16_t> keptSettings(base::SYSINFO.OPTIES, base::SYSINFO.OPTIES);
  const auto recognised = [](bool on) {
    const auto options = static_cast<std::uint16_t>(base::SYSINFO.OPTIES);
    base::SYSINFO.OPTIES = static_cast<std::int16_t>(on ? options | base::kOptionSurnamePrefixes
                                                        : options & ~base::kOptionSurnamePrefixes);
  };
  const struct {
    std::int16_t options;
    bool prefixesRecognised;
    const char* prefixes;
    SurnamePart part;
    const char* shown;
  } steps[] = {
      {kSurnameUpperCase, true, " VAN  DER ", SurnamePart::Arranged, "van der BERG"},
      {kSurnameUpperCase, true, " VAN  DER ", SurnamePart::Arranged, "van der BERG"},
      {kSurnameBeforePrefix, true, " VAN  DER ", SurnamePart::Arranged, "Berg, van der"},
      {kSurnameUpperCase, false, " VAN  DER ", SurnamePart::Arranged, "VAN DER BERG"},
      {kSurnameUpperCase, true, " VAN ", SurnamePart::Arranged, "van DER BERG"},
      {kSurnameUpperCase, true, " VAN ", SurnamePart::WithoutPrefix, "DER BERG"},
      {0, true, " VAN ", SurnamePart::Arranged, "van der Berg"},
      {kSurnameUpperCase, true, " VAN  DER ", SurnamePart::Arranged, "van der BERG"},
      {kSurnameUpperCase, false, " VAN  DER ", SurnamePart::Arranged, "VAN DER BERG"},
      {kSurnameUpperCase, true, " VAN ", SurnamePart::Arranged, "van DER BERG"},
  };
  for (const auto& [options, prefixesRecognised, prefixes, part, shown] : steps) {
    WEERGAVEOPTIES = options;
    recognised(prefixesRecognised);
    VOORVOEGSEL = prefixes;
    std::string surname = "van der Berg";
    NaamNormaal(surname, part);
    EXPECT_EQ(surname, shown) << options << " " << prefixes;
  }
}

// The kept shapes are found by the name's bytes alone: names that share their start, differ in
// one letter or in their length, and more of them than are kept at once, each get their own shape
// at the first read and at the reads after, in upper case and where most shapes are their name.
TEST(SurnameForm, KeptShapesAreThoseOfTheirOwnName) {
  const ScopedGlobal<std::string> keptPrefixes(VOORVOEGSEL, " VAN  DER ");
  const ScopedGlobal<std::int16_t> keptSettings(
      base::SYSINFO.OPTIES, static_cast<std::int16_t>(base::SYSINFO.OPTIES | base::kOptionSurnamePrefixes));
  std::vector<std::string> names = {"",
                                    " ",
                                    "van",
                                    "van der Berg",
                                    "van der Berg ",
                                    "van der Bergh",
                                    "van der berg",
                                    "\"van\"Berg",
                                    "O'Brien",
                                    "Berg(van)",
                                    std::string(300, 'x') + " van"};
  for (int n = 0; n < 70000; ++n) names.push_back((n % 2 ? "van Berg" : "Berg") + std::to_string(n));
  for (const bool upper : {true, false}) {
    const ScopedDisplayOptions keptOptions(
        static_cast<std::int16_t>(kSurnameBeforePrefix | (upper ? kSurnameUpperCase : 0)));
    const SurnameStyle style{true, upper, true, VOORVOEGSEL};
    for (int round = 0; round < 2; ++round)
      for (const std::string& name : names)
        for (const SurnamePart part :
             {SurnamePart::Arranged, SurnamePart::PrefixOnly, SurnamePart::WithoutPrefix}) {
          std::string shown = name;
          NaamNormaal(shown, part);
          ASSERT_EQ(shown, surnameForm(name, part, style))
              << name << " round " << round << " upper " << upper;
        }
  }
}

TEST(Initials, TakeTheFirstLetterOfEveryGivenName) {
  const struct {
    const char* names;
    const char* initials;
  } cases[] = {{"jan-pieter klaas", "J.P.K."},
               {"", ""},
               {"  Anna  Maria ", "A.M."},
               {"Jan\x1b"
                "B1 Piet",
                "J."},
               {"\"de jonge\" Jan", "\".J."},
               {"\x82lise", "\x90."}};
  for (const auto& [names, initials] : cases) EXPECT_EQ(Initialen(names), initials) << names;
}

}  // namespace
}  // namespace tolbrix::engine
