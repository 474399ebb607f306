// The date ranges that the check compares: plain years, complete dates, the qualifier words,
// the acceptable forms, moving a date by a duration, and the period texts of the report.
#include "check/date_ranges.h"

#include <gtest/gtest.h>

#include <map>

namespace tolbrix::check {
namespace {

// The English qualifier words as shipped, upper-cased.
DateReading english() {
  const std::map<int, std::string> texts = {
      {45, "about,circa,abt,est,cal,ca."}, {46, "before,bef"}, {47, "after,aft"}, {48, "~,.."}, {49, "?"}};
  return {base::DateLayout{}, qualifierWords([&](int n) { return texts.count(n) ? texts.at(n) : ""; })};
}

TEST(DateRanges, ReadsYearsDatesAndQualifiedForms) {
  const struct {
    const char* text;
    DateRange range;
  } cases[] = {
      {"1850", {18500101, 18501231}},
      {"  1850    ", {18500101, 18501231}},
      {"0000", {101, 1231}},
      {"2100", {}},
      {"18a0", {}},
      {"", {}},
      {"12-03-1850", {18500312, 18500312}},
      {"31-04-1850", {}},  // no such day, and no qualifier in it
      {"abt 1850", {18490101, 18511231}},
      {"ABT1850", {18490101, 18511231}},
      {"about", {-9899, 11231}},  // a word with no year counts as the year 0
      {"bef 1900", {0, 19001231}},
      {"before 1900", {0, 19001231}},
      {"aft 1900", {19000101, kOpenEnd}},
      {"1850~1860", {18500101, 18601231}},
      {"1850 ~ 1860", {18500101, 18601231}},
      {"1860~1850", {}},
      {"20~1850", {}},
      {"?", {}},
      {"somewhen", {}},
  };
  const DateReading reading = english();
  for (const auto& [text, range] : cases) {
    const DateRange got = DatumBereikGet(text, reading);
    EXPECT_EQ(got.from, range.from) << text;
    EXPECT_EQ(got.to, range.to) << text;
  }
}

TEST(DateRanges, AcceptsTheFormsItCanRead) {
  const struct {
    const char* text;
    bool complete, acceptable;
  } cases[] = {
      {"", true, true},
      {"12-03-1850", true, true},
      {"31-02-1850", false, false},
      {"05-10-1582", false, false},  // one of the days lost to the calendar change
      {"1850", false, true},
      {"0000", false, false},
      {"abt 1850", false, true},
      {"abt 185", false, false},
      {"1850~1860", false, true},
      {"1850 ~ 1860", false, false},  // the years around the word are taken as they stand
      {"?", false, true},
      {"? 1850", false, false},
      {"later", false, false},
  };
  const DateReading reading = english();
  for (const auto& [text, complete, acceptable] : cases) {
    EXPECT_EQ(IsVolledigeDatum(text, reading.layout), complete) << text;
    EXPECT_EQ(DatumSyntaxGeldig(text, reading), acceptable) << text;
  }
}

TEST(DateRanges, MovesDatesWithAMonthCarry) {
  EXPECT_EQ(DatumOptellen(19991115, 200), 20000115);
  EXPECT_EQ(DatumOptellen(20000115, -200), 19991115);
  EXPECT_EQ(DatumOptellen(18500101, kHundredTwentyYears), 19700101);
  EXPECT_EQ(DatumOptellen(19990131, 1), 19990132);  // no carry of days
}

TEST(DateRanges, TestsHowTwoRangesLie) {
  const DateRange year1850{18500101, 18501231};
  EXPECT_FALSE(DatumRelatieTest(year1850, check::Test::SameDay, year1850));
  EXPECT_TRUE(DatumRelatieTest({18500312, 18500312}, check::Test::SameDay, {18500312, 18500312}));
  EXPECT_TRUE(DatumRelatieTest(year1850, check::Test::After, {18490101, 18491231}));
  EXPECT_FALSE(DatumRelatieTest(year1850, check::Test::After, {18490101, 18500101}));
  EXPECT_TRUE(DatumRelatieTest({18400101, 18400101}, check::Test::Before, year1850));
  EXPECT_FALSE(DatumRelatieTest({}, check::Test::Before, year1850));
  // Shifted: born eight and ten months after a death.
  EXPECT_FALSE(
      DatumRelatieTest({18500901, 18500901}, 0, check::Test::After, {18500101, 18500101}, kNineMonths));
  EXPECT_TRUE(
      DatumRelatieTest({18501101, 18501101}, 0, check::Test::After, {18500101, 18500101}, kNineMonths));
}

TEST(DateRanges, MeasuresTheDistanceOfRanges) {
  EXPECT_EQ(DatumVerschil({18000101, 18001231}, {18100101, 18101231}), -98870);
  EXPECT_EQ(DatumVerschil({18100101, 18101231}, {18000101, 18001231}), -98870);
  EXPECT_GE(DatumVerschil({18000101, 18101231}, {18050101, 18051231}), 0);
  EXPECT_EQ(DatumVerschil({}, {18050101, 18051231}), 0);
}

TEST(DateRanges, WordsPeriods) {
  EXPECT_EQ(PeriodeTekst(18500301, 18500320), " (1850)");
  EXPECT_EQ(PeriodeTekst(18700301, 18500320), " (1850-1870)");
  EXPECT_EQ(PeriodeTekst(0, 0), "");
  EXPECT_EQ(PeriodeTekst(0, 18500315, 0, 0, 19200101), "(1850-1920)");
  EXPECT_EQ(PeriodeTekst(0, 18500315, 0, 0, 0), "(1850-    )");
  EXPECT_EQ(PeriodeTekst(18500315, 18490101, kOpenEnd, 0, 0), "(1849-    )");
  EXPECT_EQ(PeriodeTekst(0, 0, 0, 0, 0), "");
}

}  // namespace
}  // namespace tolbrix::check
