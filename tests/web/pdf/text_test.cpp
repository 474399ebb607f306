#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/text/letter_case.h"
#include "pdf_fixture.h"
#include "web/pdf/text_metrics.h"
#include "web/pdf/text_painter.h"

namespace tolbrix::web::pdf {
namespace {

TEST(TextMetrics, MeasuresWithTheHelveticaWidths) {
  EXPECT_FLOAT_EQ(PDFtekstBreedte("Jan", 10), 16.12F);
  EXPECT_FLOAT_EQ(PDFtekstBreedte("", 10), 0);
  const struct {
    unsigned char code;
    int width;
  } cases[] = {{'\'', 191}, {'`', 333}, {'W', 944}, {128, 722}, {146, 1000}, {225, 611}, {230, 578},
               {236, 722},  {246, 278}, {179, 260}, {2, 333},   {127, 350},  {255, 278}};
  for (const auto& [code, width] : cases) EXPECT_EQ(helveticaWidth(code), width) << int{code};
}

// In a word in capitals è is written as the capital, which has a code and a width of its own.
TEST(TextMetrics, MeasuresAndWritesTheCapitalsThatTheCodePageLacks) {
  EXPECT_FLOAT_EQ(PDFtekstBreedte("LEF\x8AVRE", 10), PDFtekstBreedte("LEFEVRE", 10));
  EXPECT_FLOAT_EQ(PDFtekstBreedte("Lef\x8Avre", 10), PDFtekstBreedte("Lefevre", 10) + 0);
  EXPECT_EQ(pdfStringContents("LEF\x8AVRE (Lef\x8Avre)"), "LEF\\005VRE \\(Lef\x8Avre\\)");
  EXPECT_EQ(inFontCodes(inFontCodes("\x93LLE")), inFontCodes("\x93LLE")) << "a second pass changes nothing";
}

// Each letter looked up on its own, as the texts were converted before a text without any
// letter that can change was passed as it stands.
std::string convertedLetterByLetter(std::string_view text) {
  std::string codes(text);
  for (std::size_t at = 0; at < text.size(); ++at)
    if (const auto capital = base::lostCapital(text, at))
      for (const FontCapital& font : kFontCapitals)
        if (font.unicode == *capital) codes[at] = static_cast<char>(font.code);
  return codes;
}

TEST(TextMetrics, EveryCodeInEveryKindOfWordIsConvertedAndMeasuredAsLetterByLetter) {
  const std::string_view patterns[] = {"_", "A_A", "a_a", "AB_", "_AB", "A_b", "A_ _A", "A_B_C_D", "1_2"};
  for (int code = 0; code < 256; ++code) {
    for (const std::string_view pattern : patterns) {
      std::string text(pattern);
      for (char& c : text)
        if (c == '_') c = static_cast<char>(code);
      const std::string expected = convertedLetterByLetter(text);
      ASSERT_EQ(inFontCodes(text), expected) << code << " in " << pattern;
      int units = 0;
      for (const char c : expected) units += helveticaWidth(static_cast<unsigned char>(c));
      ASSERT_EQ(widthUnits(text), units) << code << " in " << pattern;
      ASSERT_FLOAT_EQ(PDFtekstBreedte(text, 7), static_cast<float>(7 * units) / 1000.0F);
    }
  }
}

TEST(TextMetrics, FitsASizeToAWidth) {
  // "Jan Smit" is 38.9 wide at size 10.
  const struct {
    const char* text;
    std::int32_t size;
    float width, room;
    std::int32_t fitted;
  } cases[] = {
      {"Jan Smit", 10, 31.12F, 0, 8},  // reduced
      {"Jan Smit", 10, 100, 0, 10},    // fits as it is
      {"Jan Smit", 0, 77.8F, 0, 20},   // fills the width
      {"Jan Smit", 10, 1, 0, 1},       // far too wide, but never size 0
      {"Jan Smit", 10, 38.9F, 1, 9},   // one character of room
      {"", 0, 50, 0, 1},
  };
  for (const auto& [text, size, width, room, fitted] : cases)
    EXPECT_EQ(PDFfontGrootteFit(text, size, width, room), fitted) << text << " " << size << " " << width;
}

class Texts : public PdfFile {
 protected:
  TextPainter painter{writer};
};

TEST_F(Texts, PlacesATextByItsAlignmentCode) {
  const struct {
    Alignment alignment;
    const char* show;
  } cases[] = {{5, "-16 -3 Td"},  {1, "0 4 Td"},  {7, "-31 4 Td"}, {13, "0 -13 Td"}, {19, "-31 -13 Td"},
               {24, "-16 14 Td"}, {12, "0 0 Td"}, {0, "0 0 Td"},   {-5, "0 0 Td"},   {36, "-16 0 Td"}};
  for (const auto& [alignment, show] : cases) {
    painter.PDFtekstXY({100, 200}, 0, alignment, {10, "Jan", 31});
    const std::string text = fresh();
    EXPECT_NE(text.find(std::string(show) + " (Jan) Tj"), std::string::npos) << alignment << "\n" << text;
  }
}

TEST_F(Texts, SelectsTheFontOncePerSizeAndTurnsTheMatrix) {
  painter.PDFtekstXY({100, 200}, 90, 1, {8, "A", 0});
  EXPECT_EQ(fresh(), "BT\r\n/F1 8 Tf\r\n0 1 -1 0 100 200 Tm\r\n0 3 Td (A) Tj\r\nET\r\n");
  painter.PDFtekstXY({0, 0}, 0, 1, {8, "B", 0});
  EXPECT_EQ(fresh(), "BT\r\n1 0 0 1 0 0 Tm\r\n0 3 Td (B) Tj\r\nET\r\n");
  painter.PDFtekstXY({0, 0}, 0, 1, {8, "", 0});
  EXPECT_EQ(fresh(), "");
}

TEST_F(Texts, DrawsTheInfinitySignFromTheSymbolFont) {
  painter.PDFtekstXY({0, 0}, 0, 1, {10, "X", 7});
  fresh();
  painter.PDFtekstXY({0, 0}, 0, 1, {10, "\xEC", 7});
  EXPECT_EQ(fresh(), "BT\r\n/F5 15 Tf\r\n1 0 0 1 0 0 Tm\r\n0 6 Td (\\245) Tj\r\nET\r\n");
  painter.PDFtekstXY({0, 0}, 0, 1, {7, "\xEC", 7});
  EXPECT_NE(fresh().find("/F5 10.5 Tf"), std::string::npos);
  painter.PDFtekstXY({0, 0}, 0, 1, {10, "X", 7});
  EXPECT_NE(fresh().find("/F1 10 Tf"), std::string::npos);
}

TEST_F(Texts, EscapesParenthesesBackslashesAndTheMiddleDot) {
  EXPECT_EQ(pdfStringContents("a(b)c\\d\xFA"), "a\\(b\\)c\\\\d.");
  painter.PDFtekst({0, 0}, 1000, 0, 90, 5, 20, "(", 0);
  EXPECT_NE(fresh().find("Td (\\() Tj"), std::string::npos);
}

TEST_F(Texts, SetsAnArcLineLetterByLetter) {
  const struct {
    Alignment alignment;
    const char* letterCode;  // the show line of the first letter
  } cases[] = {{5, "-3 -3 Td"}, {1, "-3 4 Td"}, {7, "-3 4 Td"}, {13, "-3 -13 Td"}};
  for (const auto& [alignment, show] : cases) {
    painter.PDFtekst({0, 0}, 1000, 0, 90, alignment, 10, "Jan", 0);
    const std::string text = fresh();
    EXPECT_TRUE(text.starts_with("BT\r\n")) << alignment;
    EXPECT_TRUE(text.ends_with("ET\r\n")) << alignment;
    std::size_t shown = 0;
    for (std::size_t at = text.find(") Tj"); at != std::string::npos; at = text.find(") Tj", at + 1)) ++shown;
    EXPECT_EQ(shown, 3U) << text;
    EXPECT_NE(text.find(show), std::string::npos) << alignment << "\n" << text;
  }
  EXPECT_EQ(painter.lastArcSize(), 10);
}

TEST_F(Texts, ShrinksAnArcLineThatDoesNotFit) {
  // An arc of 90 degrees at radius 10 is 16 units long; "Jan Smit" is 77.8 wide at size 20.
  painter.PDFtekst({0, 0}, 10, 0, 90, 5, 20, "Jan Smit", 0);
  EXPECT_EQ(painter.lastArcSize(), 4);
  painter.PDFtekst({0, 0}, 1, 0, 1, 5, 20, "Jan Smit", kArcMargins);
  EXPECT_EQ(painter.lastArcSize(), 1);
  EXPECT_NE(fresh().find("/F1 1 Tf"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::web::pdf
