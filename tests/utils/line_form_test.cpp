#include "utils/line_form.h"

#include <gtest/gtest.h>

namespace tolbrix::utils {
namespace {

TEST(LineForm, FieldsGoIntoTheirColumnsAndYearsGetFourDigits) {
  const std::string old = std::string(69, ' ') + "  rest";
  const LineFields fields = {"Berg", "Delft", "ZH", "NL", "812", ""};
  const std::string line = lineWithFields(old, fields);
  EXPECT_EQ(line.substr(0, 26), "Berg                      ");
  EXPECT_EQ(line.substr(26, 25), "Delft                    ");
  EXPECT_EQ(line.substr(52, 3), "ZH ");
  EXPECT_EQ(line.substr(56, 3), "NL ");
  EXPECT_EQ(line.substr(60, 9), "0812 0000");
  EXPECT_EQ(line.substr(69), "  rest");
  EXPECT_EQ(lineFields(line), (LineFields{"Berg", "Delft", "ZH", "NL", "0812", "0000"}));
}

TEST(LineForm, APeriodMustRunForward) {
  EXPECT_TRUE(periodInOrder({"", "", "", "", "1800", "1850"}));
  EXPECT_TRUE(periodInOrder({"", "", "", "", "", ""}));
  EXPECT_FALSE(periodInOrder({"", "", "", "", "1800", "0000"}));
}

TEST(LineForm, AChangedLineTakesItsSortedPlaceCaseBlind) {
  const std::vector<std::string> lines = {"Aa", "berg", "Dijk"};
  EXPECT_EQ(sortedPlace(lines, "Berg"), 1u);
  EXPECT_EQ(sortedPlace(lines, "C"), 2u);
  EXPECT_EQ(sortedPlace(lines, "zz"), 3u);
  EXPECT_EQ(sortedPlace({}, "a"), 0u);
}

}  // namespace
}  // namespace tolbrix::utils
