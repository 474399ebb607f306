// Genealogical dates. A date value is YYYYMMDD with 0 for an unknown month or day (1850 alone is
// 18500000). A day number counts from 1 January of the year 1, Julian up to 4 October 1582 and
// Gregorian from 15 October 1582 on; the ten days between never happened. Years run from 1 to 2700.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

enum Weekday : int {
  kNoWeekday = 0,
  kSunday = 1,
  kMonday,
  kTuesday,
  kWednesday,
  kThursday,
  kFriday,
  kSaturday,
};

struct DayNumber {
  Weekday weekday = kNoWeekday;  // kNoWeekday when the date does not exist
  std::int32_t day = 0;          // 0 when the date does not exist
};

// How a genealogy writes its dates: the format (such as "DD-MM-YYYY" or "TT-MM-JJJJ") and the
// 1-based positions of its day, month and four-digit year.
struct DateLayout {
  std::string DATUMFORMAAT = "DD-MM-YYYY";
  int POSDD = 1;
  int POSMM = 4;
  int POSYYYY = 7;
};

DayNumber DatumDagnummer(int day, int month, int year);

// The date value of the text d; 0 when its year is not four digits. A month or day that cannot
// be read is 0, and a month that cannot be read clears the day.
std::int32_t DatumGeldig(std::string_view d, const DateLayout& layout);

// The weekday of d when d has exactly the layout's form and is a real date; kNoWeekday otherwise.
Weekday DatumFormaatTest(std::string_view d, const DateLayout& layout);

// The date value of d when DatumFormaatTest finds it well formed; 0 otherwise. The text is read
// once for both.
std::int32_t wellFormedDateValue(std::string_view d, const DateLayout& layout);

// The date value today (YYYYMMDD) written in format; an empty format is first set to the layout's.
std::string DatumNorm(std::string& format, const DateLayout& layout, std::int32_t today);

// Today's date by the local clock, as YYYYMMDD.
std::int32_t localDateToday();

}  // namespace tolbrix::base
