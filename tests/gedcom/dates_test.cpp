#include "gedcom/text/dates.h"

#include <gtest/gtest.h>

#include <map>

namespace tolbrix::gedcom {
namespace {

// The English words that the shipped texts hold.
DateWords englishWords() {
  const std::map<int, std::string> texts = {
      {60, "abt"}, {61, "bef"}, {62, "aft"}, {70, "ABT"},     {71, "BEF"},
      {72, "AFT"}, {80, "~"},   {81, ".."},  {90, "BET/AND"}, {91, "from/to"},
  };
  return dateWordsFromTexts([&](int n) {
    const auto found = texts.find(n);
    return found == texts.end() ? std::string() : found->second;
  });
}

base::DateLayout layout(const char* format, int day, int month, int year) {
  return {format, day, month, year};
}

const base::DateLayout kDayFirst = layout("DD-MM-YYYY", 1, 4, 7);
const base::DateLayout kYearFirst = layout("YYYY-MM-DD", 9, 6, 1);
const base::DateLayout kNoSeparators = layout("DDMMYYYY", 1, 3, 5);

TEST(GedcomDates, WordsFromTexts) {
  const DateWords words = englishWords();
  ASSERT_EQ(words.singles.size(), 3u);
  EXPECT_EQ(words.singles[1].tag, "BEF");
  ASSERT_EQ(words.pairs.size(), 2u);
  EXPECT_EQ(words.pairs[1].first, "FROM");
  EXPECT_EQ(words.pairs[1].second, "TO");
  const DateWords noSlash = dateWordsFromTexts([](int n) {
    return n == 80 ? std::string("~") : n == 90 ? "BET" : "";
  });
  EXPECT_EQ(noSlash.pairs.at(0).second, "");
  const DateWords crowded = dateWordsFromTexts([](int n) { return n < 100 ? std::string("w") : ""; });
  EXPECT_LE(crowded.singles.size() + 2 * crowded.pairs.size(), 15u);
}

TEST(GedcomDates, Import) {
  const struct {
    const char* value;
    const base::DateLayout* format;
    DateImport result;
    const char* text;
  } cases[] = {
      {"12 JAN 1900", &kDayFirst, DateImport::Plain, "12-01-1900"},
      {"  12   jan  1900 ", &kDayFirst, DateImport::Plain, "12-01-1900"},
      {"1 MEI 1900", &kDayFirst, DateImport::Plain, "01-05-1900"},
      {"3 DEZ 1900", &kDayFirst, DateImport::Plain, "03-12-1900"},
      {"JAN 1900", &kDayFirst, DateImport::Plain, "   01-1900"},
      {"12 JAN", &kDayFirst, DateImport::Plain, "12-01     "},
      {"1900", &kDayFirst, DateImport::Plain, "      1900"},
      {"JAN 1900", &kYearFirst, DateImport::Plain, "1900-01-00"},
      {"12 JAN", &kYearFirst, DateImport::Plain, "0000-01-12"},
      {"JAN 1900", &kNoSeparators, DateImport::Plain, "  011900"},
      {"32 JAN 1900", &kDayFirst, DateImport::Unconverted, "32 JAN 1900"},
      {"12 XYZ 1900", &kDayFirst, DateImport::Unconverted, "12 XYZ 1900"},
      {"2100", &kDayFirst, DateImport::Unconverted, "      2100"},
      {"0", &kDayFirst, DateImport::Unconverted, "         0"},
      {"12 JAN 1900 X", &kDayFirst, DateImport::Unconverted, "12 JAN 1900 X"},
      {"12-01-1900", &kDayFirst, DateImport::Plain, "12-01-1900"},
      {"31-02-1900", &kDayFirst, DateImport::Unconverted, "31-02-1900"},
      // A month is one of the abbreviations, not a piece of one.
      {"C 1900", &kDayFirst, DateImport::Unconverted, "    C 1900"},
      {"AN 12", &kDayFirst, DateImport::Unconverted, "     AN 12"},
      {"ABT 1900", &kDayFirst, DateImport::Keyword, "  abt 1900"},
      {"abt 12 JAN 1900", &kDayFirst, DateImport::KeywordReduced, "  abt 1900"},
      {"ABT 12 JAN", &kDayFirst, DateImport::Unconverted, "ABT 12 JAN"},
      {"ABT", &kDayFirst, DateImport::Unconverted, "       ABT"},
      // No room for the word before the year: the loss must be reported.
      {"BEF 1900", &kYearFirst, DateImport::KeywordReduced, "1900      "},
      {"BET 1900 AND 1910", &kDayFirst, DateImport::Pair, " 1900~1910"},
      {"BET 1 JAN 1900 AND 1910", &kDayFirst, DateImport::PairReduced, " 1900~1910"},
      {"BET 1910 AND 1900", &kDayFirst, DateImport::Unconverted, "BET 1910 AND 1900"},
      {"BET 1900 AND 1900", &kDayFirst, DateImport::Pair, " 1900~1900"},
      {"FROM 1900 TO 1910", &kDayFirst, DateImport::Pair, "1900..1910"},
      // An interpreted date keeps its date; the phrase alone only when there is no date to read.
      {"INT 1900 (about the war)", &kDayFirst, DateImport::Interpreted, "      1900"},
      {"INT 12 JAN 1900 (a guess)", &kDayFirst, DateImport::Interpreted, "12-01-1900"},
      {"INT ABT 1900 (a guess)", &kDayFirst, DateImport::Interpreted, "  abt 1900"},
      {"INT (about the war)", &kDayFirst, DateImport::Phrase, "about the war"},
      {"INT soon (about the war)", &kDayFirst, DateImport::Phrase, "about the war"},
      {"(unknown", &kDayFirst, DateImport::Phrase, "unknown"},
      {"int 1900 (about the war)", &kDayFirst, DateImport::Unconverted, "int 1900 (about the war)"},
      {"1 JAN 1900 ABT", &kDayFirst, DateImport::Unconverted, "1 JAN 1900 ABT"},
  };
  const DateWords words = englishWords();
  for (const auto& [value, format, result, text] : cases) {
    const ImportedDate date = GEDCOMdatumInvoer(value, words, *format);
    EXPECT_EQ(date.result, result) << value;
    EXPECT_EQ(date.text, text) << value;
  }
}

// Most values start with a digit and cannot start with a keyword, unless a keyword does.
TEST(GedcomDates, AKeywordThatStartsWithADigitIsStillFound) {
  const DateWords words = dateWordsFromTexts([](int n) { return n == 60 ? "ca" : n == 70 ? "1C" : ""; });
  const ImportedDate keyword = GEDCOMdatumInvoer("1C 1900", words, kDayFirst);
  EXPECT_EQ(keyword.result, DateImport::Keyword);
  EXPECT_EQ(keyword.text, "   ca 1900");
  const ImportedDate plain = GEDCOMdatumInvoer("1 JAN 1900", words, kDayFirst);
  EXPECT_EQ(plain.result, DateImport::Plain);
  EXPECT_EQ(plain.text, "01-01-1900");
}

TEST(GedcomDates, Export) {
  const struct {
    const char* text;
    const base::DateLayout* format;
    std::optional<std::string> value;
  } cases[] = {
      {"12-01-1900", &kDayFirst, "12 JAN 1900"},
      {"00-01-1900", &kDayFirst, "JAN 1900"},
      {"   01-1900", &kDayFirst, "JAN 1900"},
      {"      1900", &kDayFirst, "1900"},
      {"  abt 1900", &kDayFirst, "ABT 1900"},
      {"BEF 12-01-1900", &kDayFirst, "BEF 12 JAN 1900"},
      {" 1900~1910", &kDayFirst, "BET 1900 AND 1910"},
      {"1900..1910", &kDayFirst, "FROM 1900 TO 1910"},
      {" 1900~1900", &kDayFirst, "BET 1900 AND 1900"},
      {" 1910~1900", &kDayFirst, std::nullopt},
      {"12-00-1900", &kDayFirst, std::nullopt},
      {"12-01-0000", &kDayFirst, "(12 JAN)"},
      {"", &kDayFirst, std::nullopt},
      {"around the war", &kDayFirst, std::nullopt},
      {"12-01     ", &kDayFirst, "(12 JAN)"},
      {"12-01", &kDayFirst, "(12 JAN)"},
      {"    -01-12", &kYearFirst, "(12 JAN)"},
      {"12-13     ", &kDayFirst, std::nullopt},
      {"1900      ", &kYearFirst, "1900"},
      {"0000-01-12", &kYearFirst, "(12 JAN)"},
      {"1900-01-00", &kYearFirst, "JAN 1900"},
      {"1900-01-12", &kYearFirst, "12 JAN 1900"},
      // a text shorter than the format stands at its right; one longer is read from its start
      {"1-01-1900", &kDayFirst, "JAN 1900"},
      {"01-1900", &kDayFirst, "JAN 1900"},
      {"1900", &kDayFirst, "1900"},
      {"12-01-19000", &kDayFirst, "12 JAN 1900"},
      {"aBt 1900  ", &kDayFirst, "ABT 1900"},
  };
  const DateWords words = englishWords();
  for (const auto& [text, format, value] : cases)
    EXPECT_EQ(GEDCOMdatumUitvoer(text, words, *format), value) << text;
  // An export makes one writer and hands it every date in turn.
  const GedcomDateWriter dayFirst(words, kDayFirst), yearFirst(words, kYearFirst);
  for (const auto& [text, format, value] : cases)
    EXPECT_EQ((format == &kDayFirst ? dayFirst : yearFirst)(text), value) << text;
}

// Whatever the import makes of a date goes out again as GEDCOM that reads back the same.
TEST(GedcomDates, ImportThenExportAgrees) {
  const DateWords words = englishWords();
  for (const char* value :
       {"12 JAN 1900", "JAN 1900", "1900", "ABT 1900", "BET 1900 AND 1910", "FROM 1850 TO 1860"})
    EXPECT_EQ(GEDCOMdatumUitvoer(GEDCOMdatumInvoer(value, words, kDayFirst).text, words, kDayFirst), value)
        << value;
  // A format with its year first has no room for a keyword's word: the year alone stays.
  const struct {
    const char* value;
    const char* exported;
  } yearFirst[] = {{"12 JAN 1900", "12 JAN 1900"},
                   {"JAN 1900", "JAN 1900"},
                   {"1900", "1900"},
                   {"ABT 1900", "1900"},
                   {"INT 1884 (a guess)", "1884"},
                   {"12 JAN", "(12 JAN)"},
                   {"BET 1900 AND 1910", "BET 1900 AND 1910"}};
  for (const auto& [value, exported] : yearFirst)
    EXPECT_EQ(GEDCOMdatumUitvoer(GEDCOMdatumInvoer(value, words, kYearFirst).text, words, kYearFirst),
              exported)
        << value;
}

}  // namespace
}  // namespace tolbrix::gedcom
