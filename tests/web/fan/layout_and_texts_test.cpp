// The parts of a fan chart that are values alone: the sheet's geometry, the colour models and
// the texts of persons and marriages.
#include <gtest/gtest.h>

#include "web/fan/chart_layout.h"
#include "web/fan/colour_table.h"
#include "web/fan/person_texts.h"

namespace tolbrix::web::fan {
namespace {

TEST(FanLayout, FitsTheFanToTheProportionsOfTheSheet) {
  const ChartLayout a4 = ChartLayout::make(*paperSize("A4"), 6, false);
  EXPECT_EQ(a4.radius, 5500);
  EXPECT_EQ(a4.left, -6300);
  EXPECT_EQ(a4.right, 6300);
  EXPECT_EQ(a4.top, 6300);
  EXPECT_EQ(a4.bottom, -2609);
  EXPECT_EQ(a4.innerLeft, -5800);
  EXPECT_EQ(a4.innerTop, 5800);
  EXPECT_EQ(a4.innerBottom, -2109);
  EXPECT_NEAR(a4.fanAngle, 216.4, 0.05);
  EXPECT_EQ(a4.scaleLine(), "0.066817 0 0 0.066817 0 0 cm");
  EXPECT_EQ(a4.pagePoint({0, 0}), (pdf::Point{421, 174}));
  EXPECT_FALSE(paperSize("Letter"));
}

TEST(FanLayout, NarrowsTheRingsUpToTheFifthAndDeepensThemBeyond) {
  const std::int32_t inner[] = {0, 1000, 2000, 2900, 3700, 4400, 5700, 7200, 8600, 9900};
  const std::int32_t outer[] = {800, 1800, 2700, 3500, 4200, 5500, 7000, 8400, 9700, 10900};
  const ChartLayout plain = ChartLayout::make(*paperSize("A3"), 10, false);
  const ChartLayout framed = ChartLayout::make(*paperSize("A3"), 10, true);
  for (std::size_t g = 1; g <= 10; ++g) {
    EXPECT_EQ(plain.inner[g], inner[g - 1]) << g;
    EXPECT_EQ(plain.outer[g], outer[g - 1]) << g;
    EXPECT_EQ(framed.inner[g], inner[g - 1]) << g;
    EXPECT_EQ(framed.outer[g], outer[g - 1] - 100) << g;
  }
}

TEST(ColourModels, FallBackToBlackOnWhiteWhereTheListRunsOut) {
  const struct {
    const char* list;
    ColourRole role;
    pdf::Rgb colour;
  } cases[] = {
      {"", kFatherFill, 0xFFFFFF},
      {"", kCentreText, 0},
      {"FF8000,1,2,3,4,5,6,7,8", kFatherLine, 0xFF8000},
      {"FF8000,1,2,3,4,5,6,7,8", kMarriageFill, 0xFFFFFF},
      {"FF8000,1,2,3,4,5,6,7,8", kCentreFill, 0xFFFFFF},
      {"1,2,3,4,5,6,7,8,9,A", kMarriageLine, 0xA},
      {"1,2,3,4,5,6,7,8,9,A", kMarriageFill, 0},
      {"1,2,3,4,5,6,7,8,9,A", kBandFill, 0},
      {"1,2,3,4,5,6,7,8,9,A", kCentreFill, 0xFFFFFF},
      {"nonsense,FFFFFF", kFatherLine, 0},
  };
  for (const auto& [list, role, colour] : cases)
    EXPECT_EQ(ColourTable::fromList(list)[role], colour) << list << " " << role;
}

const Signs kSigns{"*", "~", "+", "bur.", "x", "x church", "(x)"};

TEST(PersonTexts, LeadEachEventWithItsOwnSignOrThatOfTheEventStandingInForIt) {
  const auto facts = [](std::string birth, std::string baptism, std::string birthPlace,
                        std::string baptismPlace) {
    PersonFacts f;
    f.givenNames = "Jan  ";
    f.surname = "Berg ";
    f.birthDate = std::move(birth);
    f.baptismDate = std::move(baptism);
    f.birthPlace = std::move(birthPlace);
    f.baptismPlace = std::move(baptismPlace);
    return f;
  };
  const struct {
    PersonFacts person;
    std::string line3;
  } cases[] = {
      {facts("01-02-1850", "", "Delft", "Leiden"), "* 01-02-1850 Delft"},
      {facts("", "03-02-1850", "Delft", "Leiden"), "~ 03-02-1850 Leiden"},
      {facts("", "", "", "Leiden"), "~  Leiden"},
      {facts("!", "", "", ""), "*"},
      {facts("      1837", "", "Delft", ""), "* 1837 Delft"},
      {facts("", "      1837", "", "Leiden"), "~ 1837 Leiden"},
      {facts("", "", "", ""), ""},
  };
  for (const auto& [person, line3] : cases) {
    const PersonLines lines = personLines(person, kSigns, {true, true, false});
    EXPECT_EQ(lines[2], "Berg, Jan");
    EXPECT_EQ(lines[3], line3);
  }
  PersonFacts died = facts("", "", "", "");
  died.burialDate = "05-05-1900";
  died.deathPlace = "Gouda";
  const PersonLines twoLines = personLines(died, kSigns, {false, false, true});
  EXPECT_EQ(twoLines[1], "Jan  ");
  EXPECT_EQ(twoLines[2], "Berg ");
  EXPECT_EQ(twoLines[3], "");
  EXPECT_EQ(twoLines[4], "bur. 05-05-1900");
  died.deathDate = "      1900";
  EXPECT_EQ(personLines(died, kSigns, {true, true, false})[3], "+ 1900 Gouda");
}

TEST(MarriageTexts, TakeTheChurchMarriageOnlyWhereTheCivilOneIsUnknown) {
  const struct {
    MarriageFacts facts;
    MarriageTexts texts;
  } cases[] = {
      {{"10-05-1900", "Delft", "11-05-1900", "Leiden", "11-05-1900"}, {"10-05-1900", "Delft", "x"}},
      {{"", "Delft", "11-05-1900", "Leiden", "11-05-1900"}, {"11-05-1900", "Leiden", "x church"}},
      {{"", "Delft", "", "Leiden", "12-05-1900"}, {"12-05-1900", "Leiden", "(x)"}},
      {{"", "Delft", "", "", ""}, {"", "Delft", "x"}},
      {{"", "", "", "", ""}, {"", "", ""}},
      {{"!", "Delft", "", "", ""}, {"", "Delft", "x"}},
      {{"      1900", "Delft", "", "", ""}, {"1900", "Delft", "x"}},
      {{"", "", "      1901", "Leiden", "      1901"}, {"1901", "Leiden", "x church"}},
  };
  for (const auto& [facts, texts] : cases) {
    const MarriageTexts made = marriageTexts(facts, kSigns, true);
    EXPECT_EQ(made.date, texts.date) << facts.civilDate << "/" << facts.churchDate;
    EXPECT_EQ(made.place, texts.place) << facts.civilDate << "/" << facts.churchDate;
    EXPECT_EQ(made.sign, texts.sign) << facts.civilDate << "/" << facts.churchDate;
  }
  EXPECT_EQ(marriageTexts(cases[0].facts, kSigns, false).place, "");
}

}  // namespace
}  // namespace tolbrix::web::fan
