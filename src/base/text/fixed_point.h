// The numbers of the expression language: a signed 64-bit count of ten-thousandths, so 1 is
// 10000 and -2.5 is -25000. Compiled code stores them packed in 8 bytes, least significant first.
// Every rounding here sends halves to the even neighbour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

using FixedPoint = std::int64_t;
constexpr FixedPoint kFixedOne = 10000;

std::string FixPak(FixedPoint v);
// 0 when s holds fewer than 8 bytes.
FixedPoint FixUitpak(std::string_view s);

// The number at the start of t as VAL reads it; values beyond the range saturate.
FixedPoint TekstNaarFix(std::string_view t);
inline FixedPoint Int16NaarFix(std::int16_t n) {
  return FixedPoint{n} * kFixedOne;
}
inline FixedPoint Int32NaarFix(std::int32_t n) {
  return FixedPoint{n} * kFixedOne;
}
// Wraps beyond the range.
FixedPoint Int64NaarFix(std::int64_t n);

// The shortest decimal text of at most 16 significant digits: "1", "1.2345", "-0.5", "0".
std::string FixNaarTekst(FixedPoint v);
// Beyond the target width the low bits are kept.
std::int16_t FixNaarInt16(FixedPoint v);
std::int32_t FixNaarInt32(FixedPoint v);
std::int64_t FixNaarInt64(FixedPoint v);

// Callers call this around a change of folder; a folder change already takes its drive along.
inline void StationWissel(std::string_view) {}

}  // namespace tolbrix::base
