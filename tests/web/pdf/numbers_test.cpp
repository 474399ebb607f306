#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "web/pdf/pdf_numbers.h"

namespace tolbrix::web::pdf {
namespace {

TEST(PdfNumbers, RealsHaveAtMostFourDecimalsAndNoTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{12, "12"},
               {0.5, "0.5"},
               {-2.25, "-2.25"},
               {1.234567, "1.2345"},
               {0.999996, "1"},
               {0.0000001, "0"},
               {10, "10"},
               {3.141592, "3.1415"},
               {2.5, "2.5"},
               {-0.0000001, "0"},
               {-0.70710678, "-0.7071"},
               {6.1232e-17, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(PDFgetal(value), text) << value;
}

// The decimal printer's own digits, cut as the file wants them: what every real must match,
// whatever shortcut gives it.
std::string printedAndCut(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.5f", value);
  std::string text = buffer;
  const std::size_t point = text.find('.');
  text.resize(point + 5);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

TEST(PdfNumbers, RealsReadAsTheirPrintedDecimalsNearHalvesAndFarOut) {
  std::vector<double> values = {1.0 / 64,         -1.0 / 64, 3.0 / 64,      0.000015, -0.000025,
                                0.123455,         2.000005,  999999.999995, 1e6,      -1e6 - 0.5,
                                123456789.123456, -3e20,     -0.0,          0.00001,  -0.00001,
                                0.000095,         4.99999,   0.49999999999};
  std::mt19937_64 random(30);
  std::uniform_real_distribution<double> angle(-7, 7), wide(-2e6, 2e6);
  for (int i = 0; i < 200'000; ++i) {
    const double t = angle(random);
    values.insert(values.end(), {std::cos(t), std::sin(t), -std::sin(t), wide(random)});
  }
  for (int k = -2000; k <= 2000; ++k) values.push_back(k / 128.0);
  // Halves of the fifth decimal and their neighbours, where a rounding shortcut would slip.
  std::uniform_int_distribution<std::int64_t> fifths(-100'000'000'000, 100'000'000'000);
  for (int i = 0; i < 100'000; ++i) {
    const double tie = (static_cast<double>(fifths(random)) + 0.5) / 1e5;
    values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 2e6)});
  }
  for (const double value : values) {
    ASSERT_EQ(PDFgetal(value), printedAndCut(value)) << value;
    std::string negated;
    appendNegatedReal(negated, PDFgetal(value));
    ASSERT_EQ(negated, printedAndCut(-value)) << value;
  }
}

TEST(PdfNumbers, NumbersAppendedToALineReadAsTheirOwnTexts) {
  std::vector<std::int64_t> wholes = {
      0, 1, -1, 9, 10, -10, 99, 100, 2'147'483'647, -2'147'483'648LL, INT64_MAX, INT64_MIN, INT64_MIN + 1};
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int64_t> any, small(-100'000, 100'000);
  for (int i = 0; i < 100'000; ++i) wholes.insert(wholes.end(), {any(random), small(random)});
  std::string line = "x";
  for (const std::int64_t whole : wholes) {
    line.resize(1);
    appendWhole(line, whole);
    ASSERT_EQ(line, "x" + std::to_string(whole));
  }
  for (const double real : {0.5, -0.70710678, 1e-9, -123456.78901, 3e20}) {
    line.resize(1);
    appendReal(line, real);
    EXPECT_EQ(line, "x" + printedAndCut(real)) << real;
  }
}

TEST(PdfNumbers, ReferencesAndUnsignedNumbers) {
  EXPECT_EQ(PDFref(1), "1 0 R");
  EXPECT_EQ(PDFref(12), "12 0 R");
  EXPECT_EQ(PDFnummerTekst(1), "1");
  EXPECT_EQ(PDFnummerTekst(5'000'000'000ULL), "5000000000");
  EXPECT_EQ(PDFnummerTekst(18'446'744'073'709'551'615ULL), "18446744073709551615");
}

TEST(PdfNumbers, RoundingTakesHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    int rounded;
  } cases[] = {{-15.5, -16}, {2.5, 2}, {3.5, 4}, {-0.4, 0}, {552.28, 552}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(nearest(value), rounded) << value;
}

TEST(PdfNumbers, PictureFormsOfPageSizesWidthsAndColours) {
  EXPECT_EQ(decimal16(841.8897637795275), "841.8897637795275");
  EXPECT_EQ(decimal16(595.275590551181), "595.275590551181");
  EXPECT_EQ(decimal16(15), "15");
  EXPECT_EQ(decimal16(10.5), "10.5");
  EXPECT_EQ(decimal7(30.0F), "30");
  EXPECT_EQ(decimal7(2.5F), "2.5");
  EXPECT_EQ(fixedDecimals(128 / 255.0, 4), "0.5020");
  EXPECT_EQ(fixedDecimals(841.8897637795275 / 12600, 6), "0.066817");
}

}  // namespace
}  // namespace tolbrix::web::pdf
