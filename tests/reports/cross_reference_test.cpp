#include "reports/cross_reference.h"

#include <gtest/gtest.h>

namespace tolbrix::reports {
namespace {

TEST(NummerStijl, WritesBothNumbersInTheirStyles) {
  const struct {
    const char* style;
    std::int32_t x, y;
    const char* result;
  } cases[] = {{"R,-,A", 3, 12, "III-12"}, {"A,.,L", 2, 0, "2"},   {"A,.,A", 2, 0, "2.1"},
               {"R,-,R", 3, 0, "III"},     {"A,-,A", 0, 5, "0-5"}, {"X,-,A", 4, 7, "-7"},
               {"l,/,l", 28, 1, "ab/a"}};
  for (const auto& c : cases) EXPECT_EQ(NummerStijl(c.x, c.y, c.style), c.result) << c.style;
}

TEST(NummerStijl, LettersCountOnPastZ) {
  const struct {
    std::int32_t n;
    const char* letters;
  } cases[] = {{0, ""}, {1, "a"}, {26, "z"}, {27, "aa"}, {52, "az"}, {53, "ba"}, {702, "zz"}, {703, "aaa"}};
  for (const auto& c : cases) EXPECT_EQ(numberLetters(c.n), c.letters) << c.n;
}

}  // namespace
}  // namespace tolbrix::reports
