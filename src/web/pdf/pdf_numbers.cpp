#include "web/pdf/pdf_numbers.h"

#include <cmath>
#include <cstdio>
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
constexpr std::int64_t kFourDecimals = 10'000;

// The real in hundred-thousandths, rounded as the decimal printer rounds it, unless it lies so
// near a half that only the printer's exact digits can tell.
std::optional<std::int64_t> quickFifthDecimals(double value) {
  if (!(std::fabs(value) < kLargestQuickReal)) return std::nullopt;
  const double scaled = value * 1e5;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < kTieMargin) return std::nullopt;
  return static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

// Hundred-thousandths cut after the fourth decimal, without trailing zeros or point.
std::string cutToFourDecimals(std::int64_t fifths) {
  const std::int64_t tenThousandths = (fifths < 0 ? -fifths : fifths) / 10;
  if (tenThousandths == 0) return "0";
  std::string text = (fifths < 0 ? "-" : "") + std::to_string(tenThousandths / kFourDecimals);
  std::int64_t decimals = tenThousandths % kFourDecimals;
  if (decimals == 0) return text;
  int digits = 4;
  for (; decimals % 10 == 0; decimals /= 10) --digits;
  const std::string shown = std::to_string(decimals);
  return text + "." + std::string(static_cast<std::size_t>(digits) - shown.size(), '0') + shown;
}

}  // namespace

std::int32_t nearest(double value) {
  return static_cast<std::int32_t>(std::nearbyint(value));
}

std::string PDFref(std::int32_t objectNumber) {
  return std::to_string(objectNumber) + " 0 R";
}

std::string PDFgetal(double value) {
  if (const auto fifths = quickFifthDecimals(value)) return cutToFourDecimals(*fifths);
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
