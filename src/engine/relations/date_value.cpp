#include "engine/relations/date_value.h"

#include <optional>

#include "engine/model.h"

namespace tolbrix::engine {
namespace {

std::string_view trimmedFormat() {
  const std::string_view format = BESTAND.DATUMFORMAAT;
  return format.substr(0, format.find_last_not_of(std::string_view(" \0", 2)) + 1);
}

// The number that the digits at a 1-based position spell; nothing when one is not a digit. A
// text shorter than the format is read as if blanks stood before it (shift of them), and a
// blank is no digit.
std::optional<std::int32_t> digitsAt(std::string_view text, std::size_t shift, std::int32_t position,
                                     std::size_t count) {
  if (position < 1 || static_cast<std::size_t>(position - 1) < shift) return std::nullopt;
  position -= static_cast<std::int32_t>(shift);
  if (static_cast<std::size_t>(position - 1) + count > text.size()) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text.substr(static_cast<std::size_t>(position - 1), count)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isLeapYear(std::int32_t year, bool julian) {
  if (year % 100 != 0) return year % 4 == 0;
  return julian || year % 400 == 0;
}

// A date of the calendar that this system counts in: Julian up to 4 October 1582, Gregorian
// from 15 October 1582, years 1 to 2700.
bool isCalendarDate(std::int32_t day, std::int32_t month, std::int32_t year) {
  if (day < 1 || month < 1 || month > 12 || year < 1 || year > 2700) return false;
  const std::int32_t serial = year * 10000 + month * 100 + day;
  if (serial > 15821004 && serial < 15821015) return false;
  constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const std::int32_t length = month == 2 && isLeapYear(year, serial <= 15821004) ? 29 : kDays[month - 1];
  return day <= length;
}

}  // namespace

std::int32_t dateValue(std::string_view text) {
  const std::size_t formatLength = trimmedFormat().size();
  const std::size_t shift = text.size() < formatLength ? formatLength - text.size() : 0;
  const auto year = digitsAt(text, shift, BESTAND.POSYYYY, 4);
  if (!year) return 0;
  std::int32_t day = digitsAt(text, shift, BESTAND.POSDD, 2).value_or(0);
  std::int32_t month = digitsAt(text, shift, BESTAND.POSMM, 2).value_or(0);
  if (day > 31) day = 0;
  if (month > 12) month = day = 0;
  return *year * 10000 + month * 100 + day;
}

bool isWholeDate(std::string_view text) {
  const std::string_view format = trimmedFormat();
  if (text.size() != format.size()) return false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const bool digitPlace = format[i] == 'D' || format[i] == 'M' || format[i] == 'Y';
    const bool matches = digitPlace ? text[i] >= '0' && text[i] <= '9' : text[i] == format[i];
    if (!matches) return false;
  }
  const std::int32_t value = dateValue(text);
  return isCalendarDate(value % 100, value / 100 % 100, value / 10000);
}

}  // namespace tolbrix::engine
