#include "base/text/fixed_point.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>
#include <vector>

namespace tolbrix::base {
namespace {

TEST(FixedPoint, PacksLeastSignificantByteFirst) {
  EXPECT_EQ(FixPak(10000), std::string("\x10\x27\0\0\0\0\0\0", 8));
  EXPECT_EQ(FixUitpak(FixPak(10000)), 10000);
  EXPECT_EQ(FixUitpak(FixPak(-25000)), -25000);
  EXPECT_EQ(FixUitpak(std::string(7, '\x01')), 0);
}

TEST(FixedPoint, WritesTheShortestDecimalText) {
  const struct {
    FixedPoint value;
    const char* text;
  } cases[] = {
      {10000, "1"},   {12345, "1.2345"},    {-5000, "-0.5"}, {0, "0"},
      {1, "0.0001"},  {100000000, "10000"}, {-1, "-0.0001"}, {123456789012340000, "12345678901234"},
      {25000, "2.5"}, {-100000, "-10"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FixNaarTekst(value), text) << value;
}

// Whole numbers are written without going through a double; the text is the one the general
// form of the double gives, up to and beyond the largest that is written directly.
TEST(FixedPoint, WritesWholeNumbersAsTheGeneralFormOfTheirDouble) {
  const auto generalForm = [](FixedPoint v) {
    char text[40];
    const double value = static_cast<double>(v) / 10000.0;
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16).ptr;
    return std::string(text, end);
  };
  std::vector<std::int64_t> wholes = {0, 1, -1, 9, 10, 99, 100, 12345, -987654, 2147483647, -2147483648};
  for (std::int64_t n = 1; n < 10'000'000'000'000; n *= 10) {
    for (const std::int64_t near : {n - 1, n, n + 1, 9 * n, 9 * n + 7}) {
      wholes.push_back(near);
      wholes.push_back(-near);
    }
  }
  for (const std::int64_t whole : wholes)
    EXPECT_EQ(FixNaarTekst(whole * 10000), generalForm(whole * 10000)) << whole;
}

TEST(FixedPoint, RoundsHalvesToTheEvenNeighbour) {
  const struct {
    FixedPoint value;
    std::int64_t whole;
  } cases[] = {{25000, 2}, {35000, 4},   {-25000, -2}, {14999, 1},  {5000, 0},
               {15000, 2}, {-15000, -2}, {-14999, -1}, {-5001, -1}, {0, 0}};
  for (const auto& [value, whole] : cases) {
    EXPECT_EQ(FixNaarInt64(value), whole) << value;
    EXPECT_EQ(FixNaarInt32(value), whole) << value;
    EXPECT_EQ(FixNaarInt16(value), whole) << value;
  }
  EXPECT_EQ(FixNaarInt64(std::numeric_limits<FixedPoint>::max()), 922337203685478);
}

// A fifth decimal rounds by the binary value of the double: 0.00005 lies just above its half,
// 0.00015 just below.
TEST(FixedPoint, ReadsTextsThroughVal) {
  const struct {
    const char* text;
    FixedPoint value;
  } cases[] = {{" 12.5", 125000}, {"1E2", 1000000},
               {"&H10", 160000},  {"letters", 0},
               {"0.00005", 1},    {"0.00015", 1},
               {"-1.5", -15000},  {"1E300", std::numeric_limits<FixedPoint>::max()}};
  for (const auto& [text, value] : cases) EXPECT_EQ(TekstNaarFix(text), value) << text;
}

TEST(FixedPoint, IntegersConvertExactly) {
  EXPECT_EQ(Int16NaarFix(-32768), -327680000);
  EXPECT_EQ(Int32NaarFix(2147483647), 21474836470000);
  EXPECT_EQ(Int64NaarFix(3), 30000);
}

}  // namespace
}  // namespace tolbrix::base
