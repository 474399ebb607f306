// How numbers are written in our PDF files: object references, reals with at most four
// decimals, whole numbers rounded with halves to the even neighbour, and the few fixed
// pictures that the page set-up and the colours use.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::web::pdf {

// The value of pi that every conversion between degrees and radians uses, so that the same
// chart always gives the same coordinates.
inline constexpr double kPi = 3.141592654;

inline double radians(double degrees) {
  return kPi * degrees / 180;
}

// The nearest whole number, halves to the even neighbour.
inline std::int32_t nearest(double value) {
  return static_cast<std::int32_t>(std::nearbyint(value));
}

// "12 0 R", the reference to object 12.
std::string PDFref(std::int32_t objectNumber);
// A real rounded at the fifth decimal, cut after the fourth, without trailing zeros or point:
// 1.234567 gives "1.2345", 0.999996 gives "1".
std::string PDFgetal(double value);
// The same texts appended to a line that is being built, which makes no string of their own:
// a whole number in decimal, and a real as PDFgetal writes it.
void appendWhole(std::string& line, std::int64_t value);
// Two whole numbers with a blank between them, as a point or an offset is written.
void appendPair(std::string& line, std::int64_t first, std::int64_t second);
void appendReal(std::string& line, double value);
// What appendReal writes for the negated value, from what it wrote for the value: both round
// the same way on either side of zero, so only the sign differs, and "0" has none.
void appendNegatedReal(std::string& line, std::string_view written);
// The unsigned number in decimal.
std::string PDFnummerTekst(std::uint64_t value);

// The shortest decimal of at most 16 significant digits (page sizes, the Symbol font's size).
std::string decimal16(double value);
// A single-precision value with at most seven significant digits (line widths).
std::string decimal7(float value);
// Exactly `decimals` digits after the point, rounded ("0.5020", "0.066817").
std::string fixedDecimals(double value, int decimals);

}  // namespace tolbrix::web::pdf
