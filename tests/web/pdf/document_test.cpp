// A small chart-like document with every kind of object, every drawing primitive and every
// form of text, judged by programs that we did not write.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "pdf_fixture.h"
#include "web/pdf/page_tree.h"
#include "web/pdf/painter.h"
#include "web/pdf/pdf_numbers.h"
#include "web/pdf/text_metrics.h"
#include "web/pdf/text_painter.h"

namespace tolbrix::web::pdf {
namespace {

constexpr double kA4Width = 841.8897637795275;
constexpr double kA4Height = 595.275590551181;

class TwoLinks : public LinkRecords {
 public:
  std::int64_t count() const override { return 2; }
  LinkArea read(std::int64_t record) const override {
    return record == 1 ? LinkArea{1, 411, 431, 560, 540, 2} : LinkArea{2, 411, 431, 185, 165, 1};
  }
};

// A grey two by two image, as a background object file holds it.
const std::string kBackground =
    "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 "
    "/Length 4 >>\r\nstream\r\n\xF0\xE0\xE0\xF0\r\nendstream\r\nendobj\r\n";

void drawFan(PdfWriter& writer, Painter& painter, TextPainter& texts) {
  writer.line("0.066817 0 0 0.066817 0 0 cm");
  writer.line("4 M");
  writer.line("q");
  writer.line("1 0 0 1 500 500 cm");
  writer.line("11600 0 0 7909 0 0 cm");
  writer.line("/im1 Do");
  writer.line("Q");
  writer.line("1 0 0 1 6300 2609 cm");
  painter.PDFpadBegin({-5800, -2109}, 3, 0x204080);
  painter.PDFlijnNaar({5800, -2109});
  painter.PDFlijnNaar({5800, 5800});
  painter.PDFlijnNaar({-5800, 5800});
  painter.PDFpadEinde({-5800, -2109}, Fill::No, kWhite);
  // Two ring segments, father and mother, outlined and filled.
  for (const auto& [from, to, fill] : {std::tuple{180.0, 95.0, 0xC8DCF0}, std::tuple{85.0, 0.0, 0xF0D2DC}}) {
    painter.PDFpadBeginPolair(from, 1800, 1, 0x204080);
    painter.PDFboogNaar({0, 0}, 1800, from, to);
    painter.PDFlijnNaarPolair(to, 1000);
    painter.PDFboogNaar({0, 0}, 1000, to, from);
    painter.PDFpadEinde(*painter.currentPoint(), Fill::Yes, fill);
  }
  painter.PDFboogLijn({0, 0}, 2000, 2, 20, 160);
  painter.PDFstraalLijn(90, 2100, 2600, 1);
  painter.PDFstraalLijn(45, 2700, 2700, 5);
  painter.PDFvulKleur(kBlack);
  texts.PDFtekst({0, 0}, 1400, 95, 180, 5, 150, "Jos\x82 M\x81ller (1890)", kArcMargins);
  texts.PDFtekst({0, 0}, 1400, 0, 85, 5, 150, "Anna de Vries", kArcHalfSlack);
  texts.PDFtekstRadiaal(30, 2800, 2, {100, "Pieter Jansen", nearest(PDFtekstBreedte("Pieter Jansen", 100))});
  const std::string title = "  Fan chart of Jos\x82 M\x81ller";
  texts.PDFtekstXY({-5800, 5800}, 0, 13, {100, title, 0});
  texts.PDFtekstXY({5800, -2109}, 0, 19, {100, "TOLBRIX", nearest(PDFtekstBreedte("TOLBRIX", 100))});
  texts.PDFtekenOpBoog({0, 0}, 90, 0, 6, {70, "1", nearest(PDFtekstBreedte("1", 70))});
  texts.PDFtekstXY({-3000, 3500}, 30, 5, {120, "\xEC", 0});
}

TEST_F(PdfFile, MakesADocumentThatOtherProgramsReadAndShow) {
  folder.write("BACK.OBJ", kBackground);
  writer.startDocument();
  DocumentPages pages;
  pages.fixed = writeFixedObjects(writer, {"Jos\x82 M\x81ller", "Fan chart of", ""});
  pages.background = writer.PDFobject(ObjectKind::FileBody, "T:\\BACK.OBJ");
  pages.width = kA4Width;
  pages.height = kA4Height;
  Painter painter(writer);
  TextPainter texts(writer);
  pages.contents.push_back(*writer.PDFobject(ObjectKind::StreamStart, "1 J"));
  painter.startStream();
  texts.startStream();
  drawFan(writer, painter, texts);
  writer.PDFobject(ObjectKind::StreamEnd);
  pages.contents.push_back(
      *writer.PDFobject(ObjectKind::Stream,
                        "BT\r\n/F2 24 Tf\r\n1 0 0 1 72 500 Tm\r\n0 0 Td (Sheet 2: Anna de Vries) Tj\r\nET"));
  writePageTree(writer, pages, TwoLinks());
  ASSERT_TRUE(writer.status());
  base::SluitenBestand(number);
  number = 0;

  const std::string pdf = (folder / "CHART.PDF").string();
  for (const char* tool : {"qpdf", "pdftotext", "pdftoppm"}) {
    ASSERT_EQ(std::system((std::string("command -v ") + tool + " >/dev/null").c_str()), 0)
        << tool << " is not installed (scripts/packages.txt)";
  }
  EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system(("pdftotext -raw '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
  std::string text;
  for (const char c : folder.read("CHART.PDF.txt"))
    if (!std::isspace(static_cast<unsigned char>(c))) text += c;
  for (const char* expected : {"FanchartofJoséMüller", "JoséMüller(1890)", "AnnadeVries", "PieterJansen",
                               "TOLBRIX", "Sheet2:AnnadeVries"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
  ASSERT_EQ(std::system(("pdftoppm -r 40 -png '" + pdf + "' '" + pdf + "'").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(pdf + "-1.png"));
  if (const char* keep = std::getenv("TOLBRIX_KEEP_CHART")) std::filesystem::copy_file(pdf, keep);
}

}  // namespace
}  // namespace tolbrix::web::pdf
