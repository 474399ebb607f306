// Reading numbers out of texts the way every part of the system does (never through the locale),
// and the small integer helpers that go with it: fixed-width wrapping, shifts, Roman numerals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

// The longest number at the start of s after leading blanks: decimal with an optional point and
// exponent ("E" or "D"), or "&H", "&B", "&O" (or "&" and a digit) for base 16, 2 and 8. No number is 0.
double VAL(std::string_view s);
// The same prefixes, but decimal digits only (a point ends the number), kept in 16 or 32 bits.
std::int16_t IVAL(std::string_view s);
std::int32_t LVAL(std::string_view s);

// s read as hexadecimal digits; any other character makes the value 0.
std::uint16_t HEX2INT(std::string_view s);
std::uint32_t HEX2LNG(std::string_view s);

// The decimal value of s with each non-digit counting as the digit 0, wrapping.
std::int16_t DATUMIVAL(std::string_view s);
std::int32_t DATUMLVAL(std::string_view s);
// The decimal value of s when every character is a digit, else -1; "" is 0.
std::int16_t DIGITIVAL(std::string_view s);
std::int32_t DIGITLVAL(std::string_view s);

inline std::int32_t INT2LONG(std::int16_t n) {
  return static_cast<std::uint16_t>(n);
}

// Logical shifts; the count is taken modulo 32.
std::int16_t INTSHIFTL(std::int16_t v, int n);
std::int16_t INTSHIFTR(std::int16_t v, int n);
std::int32_t LONGSHIFTL(std::int32_t v, int n);
std::int32_t LONGSHIFTR(std::int32_t v, int n);

inline std::int32_t MaxInt(std::int32_t a, std::int32_t b) {
  return a > b ? a : b;
}
inline std::int32_t MinInt(std::int32_t a, std::int32_t b) {
  return a < b ? a : b;
}

// n in Roman numerals for 1 to 3999; "" otherwise.
std::string RomeinsGetal(int n);

}  // namespace tolbrix::base
