#include "utils/person_lines.h"

#include <gtest/gtest.h>

namespace tolbrix::utils {
namespace {

TEST(PersonLines, BodyHasItsColumns) {
  const PersonFacts person{123456, "Berg", "Jan Pieter", 1850, 0, "Amsterdam-Noord", ""};
  const std::string body = personBody(person);
  ASSERT_EQ(body.size(), 74u);
  EXPECT_EQ(body.substr(0, 6), "23456 ");
  EXPECT_EQ(body.substr(6, 36), "Berg Jan Pieter                     ");
  EXPECT_EQ(body.substr(42, 11), "!1850:    !");
  EXPECT_EQ(body.substr(53), "Amsterdam-:          ");
  const std::string work = personWorkLine(person, "AB");
  ASSERT_EQ(work.size(), 84u);
  EXPECT_EQ(work.substr(74), "      AB  ");
}

TEST(PersonLines, LongNamesAreCutAndAYearWithoutFourDigitsIsLeftBlank) {
  const PersonFacts person{7, std::string(30, 'S'), "Given Names", 812, 1903, "", "Leiden"};
  const std::string body = personBody(person);
  EXPECT_EQ(body.substr(0, 6), "    7 ");
  EXPECT_EQ(body.substr(6, 36), std::string(30, 'S') + " Given");
  EXPECT_EQ(body.substr(42, 11), "!    :1903!");
  const struct {
    int year;
    bool counts;
  } cases[] = {{0, false}, {729, false}, {999, false}, {1000, true}, {1850, true}, {2700, true}};
  for (const auto& [year, counts] : cases) EXPECT_EQ(isListYear(year), counts) << year;
}

TEST(PersonLines, AResultTakenInAgainGivesTheSameLinesAlsoWhenItsBlanksWereCut) {
  const PersonFacts person{42, "Dijk", "Anna", 1901, 1980, "Delft", ""};
  const std::string work = personWorkLine(person, "XY");
  const std::string result = resultLineFromWork(work);
  ASSERT_EQ(result.size(), 78u);
  EXPECT_EQ(result.substr(0, 4), "XY  ");
  EXPECT_EQ(workLineFromResult(result), work);
  const std::string stripped = result.substr(0, result.find_last_not_of(' ') + 1);
  EXPECT_EQ(workLineFromResult(stripped), work);
  EXPECT_EQ(resultLineFromWork(workLineFromResult(stripped)), result);
}

TEST(PersonLines, AMemoPlaceIsItsFirstLineWithoutARemark) {
  const std::string end = "\x1b\x1a";
  EXPECT_EQ(placeFromMemo("Utrecht (near the cathedral)\x1b\rmore" + end), "Utrecht");
  EXPECT_EQ(placeFromMemo(end), "");
  EXPECT_EQ(placeFromMemo("No end mark"), "");
}

}  // namespace
}  // namespace tolbrix::utils
