#include "base/text/calendar.h"

#include <gtest/gtest.h>

namespace tolbrix::base {
namespace {

TEST(Calendar, CountsDaysThroughTheCalendarChange) {
  const struct {
    int day, month, year;
    Weekday weekday;
    int number;
  } cases[] = {
      {4, 10, 1582, kThursday, 577737}, {15, 10, 1582, kFriday, 577738},  {10, 10, 1582, kNoWeekday, 0},
      {5, 10, 1582, kNoWeekday, 0},     {14, 10, 1582, kNoWeekday, 0},    {1, 1, 2000, kSaturday, 730122},
      {1, 1, 1, kSaturday, 1},          {29, 2, 1500, kSaturday, 547569}, {29, 2, 1900, kNoWeekday, 0},
      {29, 2, 2000, kTuesday, 730181},  {31, 4, 2000, kNoWeekday, 0},     {0, 5, 2000, kNoWeekday, 0},
      {1, 1, 2700, kMonday, 985792},    {1, 1, 2701, kNoWeekday, 0},      {1, 13, 2000, kNoWeekday, 0},
      {6, 2, 2026, kFriday, 739655},
  };
  for (const auto& [day, month, year, weekday, number] : cases) {
    const DayNumber found = DatumDagnummer(day, month, year);
    EXPECT_EQ(found.weekday, weekday) << day << "-" << month << "-" << year;
    EXPECT_EQ(found.day, number) << day << "-" << month << "-" << year;
  }
}

TEST(Calendar, ConsecutiveDaysGetConsecutiveNumbers) {
  EXPECT_EQ(DatumDagnummer(1, 3, 1500).day - DatumDagnummer(28, 2, 1500).day, 2);
  EXPECT_EQ(DatumDagnummer(1, 3, 1900).day - DatumDagnummer(28, 2, 1900).day, 1);
  EXPECT_EQ(DatumDagnummer(1, 1, 1583).day - DatumDagnummer(31, 12, 1582).day, 1);
}

TEST(Calendar, ReadsADateTextByItsLayout) {
  const DateLayout layout;
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"00-00-1850", 18500000}, {"15-13-1850", 18500000}, {"15-06-18x0", 0},  {"15-06-1850", 18500615},
      {"32-06-1850", 18500600}, {"  -  -1850", 18500000}, {"1850", 18500000}, {"", 0}};
  for (const auto& [text, value] : cases) EXPECT_EQ(DatumGeldig(text, layout), value) << text;
  const DateLayout compact{"YYYYMMDD", 7, 5, 1};
  EXPECT_EQ(DatumGeldig("18500615", compact), 18500615);
}

TEST(Calendar, FormatTestWantsTheExactFormOfARealDate) {
  const DateLayout layout;
  const DateLayout dutch{"TT-MM-JJJJ", 1, 4, 7};
  const struct {
    const char* text;
    const DateLayout* layout;
    Weekday weekday;
  } cases[] = {{"15/06/1850", &layout, kNoWeekday}, {"31-06-1850", &layout, kNoWeekday},
               {"15-06-1850", &layout, kSaturday},  {"5-06-1850", &layout, kNoWeekday},
               {"00-06-1850", &layout, kNoWeekday}, {"15-06-1850", &dutch, kSaturday}};
  for (const auto& [text, format, weekday] : cases) {
    EXPECT_EQ(DatumFormaatTest(text, *format), weekday) << text << " " << format->DATUMFORMAAT;
    // The value of a well-formed date, read in the same pass: 0 exactly where the test fails.
    const std::int32_t value = weekday == kNoWeekday ? 0 : DatumGeldig(text, *format);
    EXPECT_EQ(wellFormedDateValue(text, *format), value) << text << " " << format->DATUMFORMAAT;
  }
}

TEST(Calendar, WritesTodayInAnyFormat) {
  const DateLayout layout;
  const struct {
    const char* format;
    const char* text;
  } cases[] = {{"D.M.YY", "6.2.26"},   {"DD-MM-YYYY", "06-02-2026"}, {"YYYY", "2026"},
               {"MM-YYYY", "02-2026"}, {"dd/mm/jjjj", "06/02/2026"}, {"TT.MM.JJJJ", "06.02.2026"},
               {"DDD", "06"}};
  for (const auto& [format, text] : cases) {
    std::string given = format;
    EXPECT_EQ(DatumNorm(given, layout, 20260206), text) << format;
    EXPECT_EQ(given, format);
  }
  std::string empty;
  EXPECT_EQ(DatumNorm(empty, layout, 20260206), "06-02-2026");
  EXPECT_EQ(empty, "DD-MM-YYYY");
}

}  // namespace
}  // namespace tolbrix::base
