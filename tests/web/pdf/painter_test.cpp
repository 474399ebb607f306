#include "web/pdf/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "pdf_fixture.h"
#include "web/pdf/pdf_numbers.h"
#include "web/pdf/work_array.h"

namespace tolbrix::web::pdf {
namespace {

class Drawing : public PdfFile {
 protected:
  Painter painter{writer};
};

TEST_F(Drawing, WritesALineWidthOnlyWhenItChanges) {
  painter.PDFlijnDikte(1);
  painter.PDFlijnDikte(1);
  EXPECT_EQ(fresh(), "10 w\r\n");
  painter.setLineFactor(11);
  painter.PDFlijnDikte(1);
  EXPECT_EQ(fresh(), "11 w\r\n");
  painter.PDFlijnDikte(0);
  EXPECT_EQ(fresh(), "0 w\r\n");
}

TEST_F(Drawing, WritesColoursAsFractionsOnceEach) {
  painter.PDFvulKleur(0xFF8000);
  painter.PDFvulKleur(0xFF8000);
  EXPECT_EQ(fresh(), "1.0000 0.5020 0.0000 rg\r\n");
  painter.PDFlijnKleur(kBlack);
  EXPECT_EQ(fresh(), "0.0000 0.0000 0.0000 RG\r\n");
}

TEST_F(Drawing, FillsWithItsOwnColourAndPutsTheOldOneBack) {
  const struct {
    std::int32_t width;
    Rgb before;
    const char* expected;
  } cases[] = {
      {1, 0x102030, "1.0000 0.0000 0.0000 rg\r\nb\r\n0.0627 0.1255 0.1882 rg\r\n"},
      {0, kNoColour, "1.0000 0.0000 0.0000 rg\r\nh f\r\n1.0000 1.0000 1.0000 rg\r\n"},
  };
  for (const auto& [width, before, expected] : cases) {
    painter.startStream();
    if (before != kNoColour) painter.PDFvulKleur(before);
    painter.PDFpadBegin({0, 0}, width, kBlack);
    painter.PDFlijnNaar({100, 0});
    fresh();
    painter.PDFpadEinde({100, 0}, Fill::Yes, 0xFF0000);
    EXPECT_EQ(fresh(), expected) << width;
    EXPECT_EQ(painter.fillColour(), before);
  }
}

TEST_F(Drawing, EndsAPathWithALineOnlyWhenItStandsElsewhere) {
  painter.PDFpadBegin({0, 0}, 1, kBlack);
  painter.PDFlijnNaar({5, 5});
  fresh();
  painter.PDFpadEinde({5, 5}, Fill::No, kBlack);
  EXPECT_EQ(fresh(), "S\r\n");
  EXPECT_EQ(painter.currentPoint(), std::nullopt);
}

TEST_F(Drawing, DrawsArcsAsCurvesOfAtMostOneHundredAndSixtyDegrees) {
  const struct {
    double a1, a2;
    const char* curves;
  } cases[] = {
      {0, 90, "1000 552 552 1000 0 1000 c\r\n"},
      {90, 0, "552 1000 1000 552 1000 0 c\r\n"},
      {0, 180, "1000 552 552 1000 0 1000 c\r\n-552 1000 -1000 552 -1000 0 c\r\n"},
      {30, 30, "866 500 866 500 866 500 c\r\n"},  // no span, no handles
  };
  for (const auto& [a1, a2, curves] : cases) {
    painter.PDFboogNaar({0, 0}, 1000, a1, a2);
    EXPECT_EQ(fresh(), curves) << a1 << " " << a2;
  }
}

TEST_F(Drawing, SplitsLongArcsIntoEqualCurves) {
  painter.PDFboogNaar({0, 0}, 1000, 0, 330);
  const std::string curves = fresh();
  EXPECT_EQ(std::count(curves.begin(), curves.end(), 'c'), 4);
  EXPECT_EQ(painter.currentPoint(), PolairNaarXY({0, 0}, 1000, 330));
  painter.PDFboogNaar({0, 0}, 1000, 90, 0);
  EXPECT_EQ(painter.currentPoint(), (Point{1000, 0}));
}

TEST_F(Drawing, StrokesRadialLinesMovingOnlyWhenNeeded) {
  painter.PDFstraalLijn(90, 1000, 2000, 1);
  EXPECT_EQ(fresh(), "10 w\r\n0 1000 m\r\n0 2000 l\r\nS\r\n");
  // A painted path leaves no current point, so the next line moves again.
  painter.PDFstraalLijn(90, 2000, 3000, 1);
  EXPECT_EQ(fresh(), "0 2000 m\r\n0 3000 l\r\nS\r\n");
  painter.PDFpadBegin({0, 0}, 1, kBlack);
  painter.PDFlijnNaar({0, 1000});
  fresh();
  painter.PDFstraalLijn(90, 1000, 2000, 1);
  EXPECT_EQ(fresh(), "\r\n0 2000 l\r\nS\r\n");
}

TEST(DrawingGeometry, PolarPointsAndSegmentCorners) {
  EXPECT_EQ(PolairNaarXY({0, 0}, 1000, 90), (Point{0, 1000}));
  EXPECT_EQ(PolairNaarXY({10, 20}, 1000, 180), (Point{-990, 20}));
  const SegmentCorner corner = PDFsegmentHoek(3000, 100);
  EXPECT_NEAR(corner.beyond, std::sqrt(3000.0 * 3000 + 2 * 3000 * 100) - 3000, 1e-9);
  EXPECT_NEAR(corner.angle, std::atan(100 / std::sqrt(9.6e6)) * 180 / kPi, 1e-9);
  EXPECT_EQ(PDFsegmentHoek(3000, -100).angle, std::atan(100 / std::sqrt(8.4e6)) * 180 / kPi);
}

using WorkArrays = base::DriveT;

TEST_F(WorkArrays, ReadZeroWhereNothingWasWritten) {
  auto array = WorkArray::PDFarrayMaak();
  ASSERT_TRUE(array);
  array->put(5, 1ULL << 63);
  for (int index = 1; index <= 4; ++index) EXPECT_EQ(array->get(index), 0U) << index;
  EXPECT_EQ(array->get(5), 1ULL << 63);
  EXPECT_EQ(array->get(6), 0U);
}

}  // namespace
}  // namespace tolbrix::web::pdf
