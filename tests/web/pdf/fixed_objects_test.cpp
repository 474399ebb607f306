#include "web/pdf/fixed_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_fixture.h"

namespace tolbrix::web::pdf {
namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

TEST(PdfEncoding, GivesTheUpperHalfOfTheCodePageAndTheLostCapitalsTheirGlyphs) {
  const std::vector<std::string> lines = splitLines(PDFencoding());
  ASSERT_EQ(lines.size(), 39U);
  const struct {
    std::size_t line;
    const char* text;
  } cases[] = {
      {1, "/Type /Encoding"},
      {3, "/Differences [ "},
      {4,
       "1 /Agrave 3 /Aacute /Acircumflex /Egrave /Ecircumflex /Edieresis /Igrave 11 /Iacute /Icircumflex 14 "
       "/Idieresis /Ograve /Oacute /Ocircumflex /Ugrave /Uacute 22 /Ucircumflex /Ydieresis"},
      {5, "128 /Ccedilla /udieresis /eacute /acircumflex"},
      {6, "    /adieresis /agrave /aring /ccedilla"},
      {12, "    /sterling /yen /space"},
      {13, "159 /florin "},
      {16, "    /questiondown /space"},
      {17, "170 /logicalnot /onehalf"},
      {19, "    /space /space /space /bar"},
      {30, "    /space /space /space /space"},
      {31, "224 /space /germandbls /space /space"},
      {32, "    /space /space /mu /space"},
      {35, "    /space /plusminus /space /space"},
      {37, "    /degree /space /periodcentered /space"},
      {38, "    /space /twosuperior /space /space"},
      {39, " ]"}};
  for (const auto& [line, text] : cases) EXPECT_EQ(lines[line - 1], text) << line;
}

TEST(PdfEncoding, TellsWhichCodesShowAGlyph) {
  const struct {
    unsigned char code;
    bool shown;
  } cases[] = {{'A', true}, {' ', true},  {'~', true}, {127, false}, {10, false}, {130, true}, {158, false},
               {179, true}, {196, false}, {225, true}, {236, false}, {248, true}, {250, true}, {252, false},
               {1, true},   {2, false},   {13, false}, {20, false},  {23, true},  {27, false}};
  for (const auto& [code, shown] : cases) EXPECT_EQ(encodingShows(code), shown) << int{code};
}

TEST(PdfInfo, WritesPlainTitlesAsLiteralStrings) {
  const std::vector<std::string> lines = splitLines(PDFinfo({"Jan (Smit", "Fan chart of", ""}));
  ASSERT_EQ(lines.size(), 5U);
  EXPECT_EQ(lines[0], "/Producer (TOLBRIX 3.51)");
  EXPECT_EQ(lines[1], "/Title (Fan chart of Jan \\(Smit)");
  EXPECT_EQ(lines[2], "/Creator (TOLBRIX 3.51)") << "no address that does not exist";
  EXPECT_EQ(lines[3], "/Subject (Fan chart of Jan \\(Smit)");
  EXPECT_EQ(lines[4], "/Keywords (TOLBRIX Fan chart of)");
  EXPECT_EQ(splitLines(PDFinfo({"", "Waaier", ""}))[1], "/Title (Waaier)");
}

TEST(PdfInfo, WritesAccentedTitlesInUtf16) {
  // "Jos\x82" is "José" in code page 437.
  const std::vector<std::string> lines = splitLines(PDFinfo({"Jos\x82", "Fan", ""}));
  EXPECT_EQ(lines[1], "/Title <FEFF00460061006E0020004A006F007300E9>");
  EXPECT_EQ(lines[4], "/Keywords (TOLBRIX Fan)");
}

using FixedObjectsFile = PdfFile;

TEST_F(FixedObjectsFile, AreTheFirstSevenObjects) {
  writer.startDocument();
  const FixedObjects objects = writeFixedObjects(writer, {"Smit", "Fan chart of", ""});
  EXPECT_EQ(objects.info, 1);
  EXPECT_EQ(objects.encoding, 2);
  EXPECT_EQ(objects.fonts, (std::array<std::int32_t, 5>{3, 4, 5, 6, 7}));
  const std::string all = bytes();
  EXPECT_NE(all.find("/Name /F1\r\n/BaseFont /Helvetica\r\n/Encoding 2 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(all.find("/Name /F4\r\n/BaseFont /Helvetica-BoldOblique\r\n/Encoding 2 0 R\r\n>>"),
            std::string::npos);
  EXPECT_NE(all.find("/Name /F5\r\n/BaseFont /Symbol\r\n>>"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::web::pdf
