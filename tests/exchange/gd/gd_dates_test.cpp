#include "exchange/gd/gd_dates.h"

#include <gtest/gtest.h>

namespace tolbrix::exchange::gd {

void PrintTo(const DatePair& p, std::ostream* os) {
  *os << p.a.dayMonth << "/" << p.a.year << " " << p.b.dayMonth << "/" << p.b.year << " '" << p.qualifier
      << "'";
}

namespace {

const ImportDateWords kImportWords{"ca.", "voor", "na", "-"};
const ExportDateWords kExportWords{{"ca.", "voor", "na", "-"}, {"C", "V", "N", "T"}};
const base::DateLayout kDayFirst{};
const base::DateLayout kYearFirst{"YYYY-MM-DD", 9, 6, 1};

TEST(GdDates, APairBecomesTwoDatesOfTheGenealogysLayout) {
  const struct {
    GdDate a, b;
    const char* qualifier;
    bool words;
    const char *first, *second;
  } cases[] = {
      {{1503, 1850}, {0, 0}, " ", true, "15-03-1850", ""},
      {{0, 1850}, {0, 0}, "", true, "      1850", ""},
      {{1503, 0}, {2, 1851}, "", true, "15-03     ", "   02-1851"},
      {{1503, 1850}, {0, 0}, "C", false, "C 15031850", ""},
      {{1503, 1850}, {0, 0}, "c", true, "  ca. 1850", ""},
      {{1503, 1850}, {0, 0}, "N", true, "   na 1850", ""},
      {{0, 1850}, {0, 1860}, "T", true, " 1850-1860", ""},
      {{1503, 1850}, {0, 1860}, "T", false, "T 15031850", "T 00001860"},
      {{0, 0}, {0, 0}, "", true, "", ""},  // an empty date is no text, not a row of blanks
  };
  for (const auto& c : cases) {
    const DateTexts texts = dateTexts(c.a, c.b, c.qualifier, c.words, kImportWords, kDayFirst);
    EXPECT_EQ(texts.first, c.first) << c.first;
    EXPECT_EQ(texts.second, c.second) << c.first;
  }
}

TEST(GdDates, DateTextsGiveTheirPairBack) {
  const struct {
    const char *a, *b;
    const base::DateLayout* layout;
    DatePair pair;
  } cases[] = {
      {"15-03-1850", "", &kDayFirst, {{1503, 1850}, {0, 0}, ""}},
      {"1850-1860", "02-01-1900", &kDayFirst, {{0, 1850}, {0, 1860}, "T"}},
      {"C 15031850", "", &kDayFirst, {{1503, 1850}, {0, 0}, "C"}},
      {"ca. 1850", "na 1860", &kDayFirst, {{0, 1850}, {0, 1860}, "C"}},
      // A year beyond 2099 after a word is no qualified date; it is read where the layout has its year.
      {"voor 2150", "", &kDayFirst, {{0, 2150}, {0, 0}, ""}},
      {"      1850", "", &kDayFirst, {{0, 1850}, {0, 0}, ""}},
      {"  -  -1850", "", &kDayFirst, {{0, 1850}, {0, 0}, ""}},
      // Without a year, or with the year first, the digits stay where they stand.
      {"15-03", "", &kDayFirst, {{1503, 0}, {0, 0}, ""}},
      {"1850", "", &kYearFirst, {{0, 1850}, {0, 0}, ""}},
      {"1850-03-15", "", &kYearFirst, {{1503, 1850}, {0, 0}, ""}},
      {"1850-03", "", &kYearFirst, {{3, 1850}, {0, 0}, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(datePair(c.a, c.b, kExportWords, *c.layout), c.pair) << c.a;
}

TEST(GdDates, AnImportedPairSurvivesAnExport) {
  const struct {
    GdDate a, b;
    const char* qualifier;
    bool words;
  } cases[] = {{{1503, 1850}, {2101, 1851}, "", true},
               {{0, 1850}, {0, 1860}, "T", true},
               {{1503, 1850}, {0, 0}, "C", false},
               {{0, 1850}, {0, 0}, "V", true},
               {{400, 0}, {0, 0}, "", true}};
  for (const auto& c : cases) {
    const DateTexts texts = dateTexts(c.a, c.b, c.qualifier, c.words, kImportWords, kDayFirst);
    const DatePair pair = datePair(texts.first, texts.second, kExportWords, kDayFirst);
    EXPECT_EQ(pair.a, c.a) << texts.first;
    EXPECT_EQ(pair.b, c.b) << texts.second;
    EXPECT_EQ(pair.qualifier, std::string(c.qualifier)) << texts.first;
  }
}

}  // namespace
}  // namespace tolbrix::exchange::gd
