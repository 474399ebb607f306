#include "base/text/numbers.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace tolbrix::base {
namespace {

std::string_view skipBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::optional<int> digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (value < 0 || value >= base) return std::nullopt;
  return value;
}

// The digits after "&H", "&B", "&O" or "&", accumulated with wrapping in 64 bits.
std::uint64_t prefixedInteger(std::string_view s) {
  int base = 8;
  std::size_t at = 1;
  if (s.size() > 1) {
    switch (s[1]) {
      case 'H':
      case 'h':
        base = 16;
        at = 2;
        break;
      case 'B':
      case 'b':
        base = 2;
        at = 2;
        break;
      case 'O':
      case 'o':
        base = 8;
        at = 2;
        break;
      default:
        break;
    }
  }
  std::uint64_t value = 0;
  for (; at < s.size(); ++at) {
    const auto digit = digitValue(s[at], base);
    if (!digit) break;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(*digit);
  }
  return value;
}

bool isPrefixed(std::string_view s) {
  return !s.empty() && s[0] == '&';
}

std::uint64_t signedDecimal(std::string_view s) {
  std::size_t at = 0;
  bool negative = false;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
  std::uint64_t value = 0;
  for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at)
    value = value * 10 + static_cast<unsigned>(s[at] - '0');
  return negative ? 0 - value : value;
}

std::uint64_t integerValue(std::string_view s) {
  s = skipBlanks(s);
  return isPrefixed(s) ? prefixedInteger(s) : signedDecimal(s);
}

std::size_t countDigits(std::string_view s, std::size_t at) {
  std::size_t end = at;
  while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
  return end - at;
}

// The longest decimal number at the start of s, rewritten for from_chars (no "+", "E" for "D").
std::string decimalPrefix(std::string_view s) {
  std::string number;
  std::size_t at = 0;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    if (s[at] == '-') number += '-';
    ++at;
  }
  std::size_t mantissaDigits = countDigits(s, at);
  number.append(s.substr(at, mantissaDigits));
  at += mantissaDigits;
  if (at < s.size() && s[at] == '.') {
    const std::size_t fraction = countDigits(s, at + 1);
    number.append(s.substr(at, fraction + 1));
    at += fraction + 1;
    mantissaDigits += fraction;
  }
  if (mantissaDigits == 0) return {};
  if (at < s.size() && (s[at] == 'E' || s[at] == 'e' || s[at] == 'D' || s[at] == 'd')) {
    std::size_t exponentAt = at + 1;
    std::string exponent = "e";
    if (exponentAt < s.size() && (s[exponentAt] == '+' || s[exponentAt] == '-')) {
      if (s[exponentAt] == '-') exponent += '-';
      ++exponentAt;
    }
    const std::size_t exponentDigits = countDigits(s, exponentAt);
    if (exponentDigits > 0) number += exponent.append(s.substr(exponentAt, exponentDigits));
  }
  return number;
}

template <typename Signed, typename Unsigned>
Signed wrapped(std::uint64_t value) {
  return static_cast<Signed>(static_cast<Unsigned>(value));
}

std::uint64_t hexValue(std::string_view s) {
  std::uint64_t value = 0;
  for (const char c : s) {
    const auto digit = digitValue(c, 16);
    if (!digit) return 0;
    value = (value << 4) | static_cast<unsigned>(*digit);
  }
  return value;
}

std::uint64_t datumValue(std::string_view s) {
  std::uint64_t value = 0;
  for (const char c : s) value = value * 10 + (c >= '0' && c <= '9' ? static_cast<unsigned>(c - '0') : 0U);
  return value;
}

std::optional<std::uint64_t> digitsOnly(std::string_view s) {
  std::uint64_t value = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

}  // namespace

double VAL(std::string_view s) {
  s = skipBlanks(s);
  if (isPrefixed(s)) return static_cast<double>(static_cast<std::int64_t>(prefixedInteger(s)));
  const std::string number = decimalPrefix(s);
  if (number.empty()) return 0.0;
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    const bool negative = number[0] == '-';
    const bool tiny = number.find("e-") != std::string::npos;
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

std::int16_t IVAL(std::string_view s) {
  return wrapped<std::int16_t, std::uint16_t>(integerValue(s));
}
std::int32_t LVAL(std::string_view s) {
  return wrapped<std::int32_t, std::uint32_t>(integerValue(s));
}

std::uint16_t HEX2INT(std::string_view s) {
  return static_cast<std::uint16_t>(hexValue(s));
}
std::uint32_t HEX2LNG(std::string_view s) {
  return static_cast<std::uint32_t>(hexValue(s));
}

std::int16_t DATUMIVAL(std::string_view s) {
  return wrapped<std::int16_t, std::uint16_t>(datumValue(s));
}
std::int32_t DATUMLVAL(std::string_view s) {
  return wrapped<std::int32_t, std::uint32_t>(datumValue(s));
}

std::int16_t DIGITIVAL(std::string_view s) {
  const auto value = digitsOnly(s);
  return value ? wrapped<std::int16_t, std::uint16_t>(*value) : std::int16_t{-1};
}

std::int32_t DIGITLVAL(std::string_view s) {
  const auto value = digitsOnly(s);
  return value ? wrapped<std::int32_t, std::uint32_t>(*value) : -1;
}

std::int16_t INTSHIFTL(std::int16_t v, int n) {
  const unsigned count = static_cast<unsigned>(n) % 32;
  if (count >= 16) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint16_t>(v) << count));
}

std::int16_t INTSHIFTR(std::int16_t v, int n) {
  const unsigned count = static_cast<unsigned>(n) % 32;
  if (count >= 16) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v) >> count);
}

std::int32_t LONGSHIFTL(std::int32_t v, int n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << (static_cast<unsigned>(n) % 32));
}

std::int32_t LONGSHIFTR(std::int32_t v, int n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) >> (static_cast<unsigned>(n) % 32));
}

std::string RomeinsGetal(int n) {
  struct Numeral {
    int value;
    const char* letters;
  };
  static constexpr Numeral kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                          {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                          {5, "V"},    {4, "IV"},   {1, "I"}};
  if (n < 1 || n >= 4000) return {};
  std::string roman;
  for (const auto& [value, letters] : kNumerals) {
    for (; n >= value; n -= value) roman += letters;
  }
  return roman;
}

}  // namespace tolbrix::base
