#include "web/pdf/pdf_numbers.h"

#include <cmath>
#include <cstdio>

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

}  // namespace

std::int32_t nearest(double value) {
  return static_cast<std::int32_t>(std::nearbyint(value));
}

std::string PDFref(std::int32_t objectNumber) {
  return std::to_string(objectNumber) + " 0 R";
}

std::string PDFgetal(double value) {
  std::string text = printed("%.5f", value);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  if (text.size() - point - 1 > 4) text.resize(point + 5);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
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
