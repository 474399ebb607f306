#include "base/text/fixed_point.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/text/numbers.h"

namespace tolbrix::base {

std::string FixPak(FixedPoint v) {
  auto bits = static_cast<std::uint64_t>(v);
  std::string bytes(8, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(bits & 0xFF);
    bits >>= 8;
  }
  return bytes;
}

FixedPoint FixUitpak(std::string_view s) {
  if (s.size() < 8) return 0;
  std::uint64_t bits = 0;
  for (int k = 7; k >= 0; --k)
    bits = (bits << 8) | static_cast<unsigned char>(s[static_cast<std::size_t>(k)]);
  return static_cast<FixedPoint>(bits);
}

FixedPoint TekstNaarFix(std::string_view t) {
  // nearbyint rounds by the current mode, which is to nearest with ties to even.
  const long double scaled = std::nearbyint(static_cast<long double>(VAL(t)) * 10000.0L);
  constexpr auto kLowest = static_cast<long double>(std::numeric_limits<FixedPoint>::min());
  constexpr auto kHighest = static_cast<long double>(std::numeric_limits<FixedPoint>::max());
  if (std::isnan(scaled)) return 0;
  if (scaled <= kLowest) return std::numeric_limits<FixedPoint>::min();
  if (scaled >= kHighest) return std::numeric_limits<FixedPoint>::max();
  return static_cast<FixedPoint>(scaled);
}

FixedPoint Int64NaarFix(std::int64_t n) {
  return static_cast<FixedPoint>(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(kFixedOne));
}

std::string FixNaarTekst(FixedPoint v) {
  char text[40];
  // A whole number whose fixed-point value a double holds exactly is written as its digits, as
  // the general form below writes it.
  constexpr FixedPoint kWholeLimit = 900'000'000'000;
  if (v % kFixedOne == 0 && v / kFixedOne < kWholeLimit && v / kFixedOne > -kWholeLimit)
    return std::string(text, std::to_chars(text, text + sizeof text, v / kFixedOne).ptr);
  const double value = static_cast<double>(v) / 10000.0;
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16).ptr;
  return std::string(text, end);
}

std::int64_t FixNaarInt64(FixedPoint v) {
  std::int64_t whole = v / kFixedOne;
  const std::int64_t rest = v % kFixedOne;  // has the sign of v
  const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
  const bool awayFromZero = twice > kFixedOne || (twice == kFixedOne && whole % 2 != 0);
  if (awayFromZero) whole += v < 0 ? -1 : 1;
  return whole;
}

std::int16_t FixNaarInt16(FixedPoint v) {
  return static_cast<std::int16_t>(FixNaarInt64(v));
}
std::int32_t FixNaarInt32(FixedPoint v) {
  return static_cast<std::int32_t>(FixNaarInt64(v));
}

}  // namespace tolbrix::base
