#include "web/pdf/pdf_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>

namespace tolbrix::web::pdf {
namespace {

std::string printed(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  std::string text = buffer;
  if (text == "-0" || text.find_first_not_of("-0.") == std::string::npos) {
    // A value that rounds to nothing keeps no minus sign.
    if (!text.empty() && text[0] == '-') text.erase(0, 1);
  }
  return text;
}

// Within this range value * 1e5 is off by less than 1e-5 of a unit, so a fraction that lies
// further than kTieMargin from a half rounds as the exact decimal of the value does.
constexpr double kLargestQuickReal = 1e6;
constexpr double kTieMargin = 1e-3;
constexpr std::uint64_t kFourDecimals = 10'000;

// The real in hundred-thousandths, rounded as the decimal printer rounds it, unless it lies so
// near a half that only the printer's exact digits can tell.
std::optional<std::int64_t> quickFifthDecimals(double value) {
  if (!(std::fabs(value) < kLargestQuickReal)) return std::nullopt;
  const double scaled = value * 1e5;
  // Far below 2^53 the cast is exact, and the floor is one less for a negative fraction.
  auto whole = static_cast<std::int64_t>(scaled);
  if (static_cast<double>(whole) > scaled) --whole;
  const double fraction = scaled - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) < kTieMargin) return std::nullopt;
  return whole + (fraction > 0.5 ? 1 : 0);
}

std::uint64_t magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// "00" to "99", so that digits are written two at a time.
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The value, 0 to 99, as two digits.
void twoDigits(char* at, std::uint64_t value) {
  at[0] = kDigitPairs[value * 2];
  at[1] = kDigitPairs[value * 2 + 1];
}

template <typename Unsigned>
char* digitsBefore(char* end, Unsigned value) {
  while (value >= 100) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (value >= 10) {
    const auto pair = static_cast<std::size_t>(value) * 2;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
    return end;
  }
  *--end = static_cast<char>('0' + value);
  return end;
}

// Writes the decimal digits of the value backward, ending just before `end`; gives the first.
// Most numbers of a drawing fit 32 bits, whose divisions cost less.
char* digitsBefore(char* end, std::uint64_t value) {
  if (value <= UINT32_MAX) return digitsBefore(end, static_cast<std::uint32_t>(value));
  return digitsBefore<std::uint64_t>(end, value);
}

void appendFrom(std::string& line, const char* start, const char* end) {
  line.append(start, static_cast<std::size_t>(end - start));
}

constexpr std::size_t kLongestWhole = 20;  // "-9223372036854775808"

// Writes the whole number backward, ending just before `end`; gives its first character.
char* wholeBefore(char* end, std::int64_t value) {
  char* start = digitsBefore(end, magnitude(value));
  if (value < 0) *--start = '-';
  return start;
}

// Hundred-thousandths cut after the fourth decimal, without trailing zeros or point.
void appendFourDecimals(std::string& line, std::int64_t fifths) {
  const std::uint64_t tenThousandths = magnitude(fifths) / 10;
  if (tenThousandths == 0) {
    line += '0';
    return;
  }
  char text[32];
  char* const end = std::end(text);
  char* start = end;
  if (const std::uint64_t decimals = tenThousandths % kFourDecimals; decimals != 0) {
    char four[4];
    twoDigits(four, decimals / 100);
    twoDigits(four + 2, decimals % 100);
    std::size_t shown = 4;
    while (four[shown - 1] == '0') --shown;
    start -= shown;
    std::copy(four, four + shown, start);
    *--start = '.';
  }
  start = digitsBefore(start, tenThousandths / kFourDecimals);
  if (fifths < 0) *--start = '-';
  appendFrom(line, start, end);
}

// The decimal printer's digits of a real that lies near a rounding half or far out.
void appendPrintedReal(std::string& line, double value) {
  std::string text = printed("%.5f", value);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    if (text.size() - point - 1 > 4) text.resize(point + 5);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
  }
  line += text;
}

}  // namespace

std::string PDFref(std::int32_t objectNumber) {
  return std::to_string(objectNumber) + " 0 R";
}

void appendWhole(std::string& line, std::int64_t value) {
  char text[kLongestWhole];
  char* const end = std::end(text);
  appendFrom(line, wholeBefore(end, value), end);
}

void appendPair(std::string& line, std::int64_t first, std::int64_t second) {
  char text[2 * kLongestWhole + 1];
  char* const end = std::end(text);
  char* start = wholeBefore(end, second);
  *--start = ' ';
  appendFrom(line, wholeBefore(start, first), end);
}

void appendReal(std::string& line, double value) {
  if (const auto fifths = quickFifthDecimals(value)) {
    appendFourDecimals(line, *fifths);
    return;
  }
  appendPrintedReal(line, value);
}

void appendNegatedReal(std::string& line, std::string_view written) {
  if (written == "0") {
    line += written;
  } else if (written.starts_with('-')) {
    line += written.substr(1);
  } else {
    line += '-';
    line += written;
  }
}

std::string PDFgetal(double value) {
  std::string text;
  appendReal(text, value);
  return text;
}

std::string PDFnummerTekst(std::uint64_t value) {
  return std::to_string(value);
}

std::string decimal16(double value) {
  return printed("%.16g", value);
}

std::string decimal7(float value) {
  return printed("%.7g", static_cast<double>(value));
}

std::string fixedDecimals(double value, int decimals) {
  char format[16];
  std::snprintf(format, sizeof format, "%%.%df", decimals);
  return printed(format, value);
}

}  // namespace tolbrix::web::pdf
