// The dates of the consistency check. Genealogical dates are often vague ("about 1850",
// "before 1900", "1850~1860"), so the check compares ranges of date values YYYYMMDD instead
// of dates: a complete date is a range of one day, a year runs from 1 January to 31 December,
// and a qualifier word widens the range. (0, 0) is the empty range, 0 as a start is open and
// 21000000 as an end is open. The qualifier words come from the module's texts 45 to 49.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/calendar.h"

namespace tolbrix::check {

inline constexpr std::int32_t kOpenEnd = 21000000;
inline constexpr std::int32_t kLastYearShown = 20999999;
inline constexpr std::int32_t kNineMonths = 900;
inline constexpr std::int32_t kHundredTwentyYears = 1200000;

struct DateRange {
  std::int32_t from = 0;
  std::int32_t to = 0;
  bool empty() const { return from == 0 && to == 0; }
  bool operator==(const DateRange&) const = default;
};

// The five qualifier lists, each upper-cased and split at ",": about a year, before a year,
// after a year, between two years, and no date at all.
enum class Qualifier : int { About = 0, Before, After, Between, NoDate };
inline constexpr std::size_t kQualifierLists = 5;
struct QualifierWords {
  std::array<std::vector<std::string>, kQualifierLists> lists;
};
// From the texts 45 to 49 that text() gives.
QualifierWords qualifierWords(const std::function<std::string(int)>& text);

// How the genealogy writes a date, and the words it qualifies them with.
struct DateReading {
  base::DateLayout layout;
  QualifierWords words;
};

// Whether the text, blanks around it cut, is empty or a complete real date in the layout.
bool IsVolledigeDatum(std::string_view text, const base::DateLayout& layout);
// Whether the text is a date form that the check understands.
bool DatumSyntaxGeldig(std::string_view text, const DateReading& reading);
DateRange DatumBereikGet(std::string_view text, const DateReading& reading);

// The date moved by a duration of the same shape (years, months, days), with a carry of the
// months into the year but none of the days into the month.
std::int32_t DatumOptellen(std::int32_t date, std::int32_t duration);

// How two ranges lie; a test with an empty range is false.
enum class Test : int {
  SameDay = 1,  // both ranges are the same single day
  After = 3,    // the first begins after the second ends
  Before = 4,   // the first ends before the second begins
};
bool DatumRelatieTest(DateRange a, Test test, DateRange b);
// The same after moving a by shiftA and b by shiftB (0: not moved).
bool DatumRelatieTest(DateRange a, std::int32_t shiftA, Test test, DateRange b, std::int32_t shiftB);

// Negative when the ranges lie apart, else 0 or more (an empty range overlaps everything).
std::int32_t DatumVerschil(DateRange a, DateRange b);
inline bool overlap(DateRange a, DateRange b) {
  return DatumVerschil(a, b) >= 0;
}

// " (1850-1870)" from the two marriage dates, " (1850)" for one year, "" for none.
std::string PeriodeTekst(std::int32_t date1, std::int32_t date2);
// "(1850-1920)" from the starts (birth, baptism) and ends (death, burial, extra date) of a life.
std::string PeriodeTekst(std::int32_t birth, std::int32_t baptism, std::int32_t death, std::int32_t burial,
                         std::int32_t extra);

}  // namespace tolbrix::check
