#include "base/text/calendar.h"

#include <cstdio>
#include <ctime>

#include "base/text/letter_case.h"
#include "base/text/numbers.h"

namespace tolbrix::base {
namespace {

constexpr int kLastJulianDay = 577737;      // 4 October 1582
constexpr int kFirstGregorianDay = 577738;  // 15 October 1582 once the ten days are skipped
constexpr int kSkippedDays = 10;
constexpr int kLastYear = 2700;

bool isLeapYear(int year, bool julian) {
  if (year % 100 != 0) return year % 4 == 0;
  return julian || year % 400 == 0;
}

int daysInMonth(int month, int year, bool julian) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year, julian)) return 29;
  return kDays[month - 1];
}

std::string_view trimmedRight(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

// The count characters of s at the 1-based position at; shorter or empty at the end of s.
std::string_view part(std::string_view s, int at, int count) {
  if (at < 1 || static_cast<std::size_t>(at) > s.size()) return {};
  return s.substr(static_cast<std::size_t>(at - 1), static_cast<std::size_t>(count));
}

// Format letters that stand for digits; the Dutch TT and JJJJ are read as DD and YYYY.
enum class DatePart { None, Day, Month, Year };

DatePart partOf(char letter) {
  switch (static_cast<char>(upperCase(static_cast<unsigned char>(letter)))) {
    case 'D':
    case 'T':
      return DatePart::Day;
    case 'M':
      return DatePart::Month;
    case 'Y':
    case 'J':
      return DatePart::Year;
    default:
      return DatePart::None;
  }
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

DayNumber DatumDagnummer(int day, int month, int year) {
  if (day < 1 || month < 1 || month > 12 || year < 1 || year > kLastYear) return {};
  const int m = month >= 3 ? month - 2 : month + 10;
  const int y = month >= 3 ? year + 1 : year;
  const int n = 365 * y + 31 * m + day + (y - 1) / 4 - (4 * m) / 10 - 702;
  const bool julian = n <= kLastJulianDay;
  if (!julian && n < kFirstGregorianDay + kSkippedDays) return {};
  if (day > daysInMonth(month, year, julian)) return {};
  const int number = julian ? n : n - (y - 1) / 100 + (y - 1) / 400 + 2;
  return {static_cast<Weekday>((number + 5) % 7 + 1), number};
}

std::int32_t DatumGeldig(std::string_view d, const DateLayout& layout) {
  const std::string_view format = trimmedRight(layout.DATUMFORMAAT);
  std::string date(d);
  if (date.size() < format.size()) date.insert(0, format.size() - date.size(), ' ');
  const std::string_view yearDigits = part(date, layout.POSYYYY, 4);
  if (yearDigits.size() != 4) return 0;
  const int year = DIGITIVAL(yearDigits);
  if (year < 0) return 0;
  int day = DATUMIVAL(part(date, layout.POSDD, 2));
  int month = DATUMIVAL(part(date, layout.POSMM, 2));
  if (day < 1 || day > 31) day = 0;
  if (month < 1 || month > 12) month = day = 0;
  return year * 10000 + month * 100 + day;
}

namespace {

// Whether d has exactly the layout's form: a digit at every digit letter, the rest as written.
bool hasLayoutForm(std::string_view d, const DateLayout& layout) {
  const std::string_view format = trimmedRight(layout.DATUMFORMAAT);
  if (d.size() != format.size()) return false;
  for (std::size_t i = 0; i < d.size(); ++i) {
    const bool fits = partOf(format[i]) == DatePart::None ? d[i] == format[i] : isDigit(d[i]);
    if (!fits) return false;
  }
  return true;
}

Weekday weekdayOf(std::int32_t value) {
  return DatumDagnummer(value % 100, value / 100 % 100, value / 10000).weekday;
}

}  // namespace

Weekday DatumFormaatTest(std::string_view d, const DateLayout& layout) {
  if (!hasLayoutForm(d, layout)) return kNoWeekday;
  return weekdayOf(DatumGeldig(d, layout));
}

std::int32_t wellFormedDateValue(std::string_view d, const DateLayout& layout) {
  if (!hasLayoutForm(d, layout)) return 0;
  const std::int32_t value = DatumGeldig(d, layout);
  return weekdayOf(value) == kNoWeekday ? 0 : value;
}

std::string DatumNorm(std::string& format, const DateLayout& layout, std::int32_t today) {
  if (format.empty()) format = trimmedRight(layout.DATUMFORMAAT);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d%02d%04d", today % 100, today / 100 % 100, today / 10000 % 10000);
  std::string_view day(digits, 2), month(digits + 2, 2), year(digits + 4, 4);
  std::string written;
  for (auto letter = format.rbegin(); letter != format.rend(); ++letter) {
    std::string_view* digitsLeft = nullptr;
    switch (partOf(*letter)) {
      case DatePart::Day:
        digitsLeft = &day;
        break;
      case DatePart::Month:
        digitsLeft = &month;
        break;
      case DatePart::Year:
        digitsLeft = &year;
        break;
      case DatePart::None:
        written.insert(written.begin(), *letter);
        continue;
    }
    if (digitsLeft->empty()) continue;
    written.insert(written.begin(), digitsLeft->back());
    digitsLeft->remove_suffix(1);
  }
  return written;
}

std::int32_t localDateToday() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  return (local->tm_year + 1900) * 10000 + (local->tm_mon + 1) * 100 + local->tm_mday;
}

}  // namespace tolbrix::base
