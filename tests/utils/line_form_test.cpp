#include "utils/line_form.h"

#include <gtest/gtest.h>

#include "base/io/texts.h"
#include "base/ui/terminal.h"
#include "support/shipped_languages.h"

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

// The form as it stands on the screen: every value right behind its label, and the period's
// two years on one row with " - " between them.
TEST(LineForm, ShowsEachValueBehindItsLabelAndThePeriodAroundItsDash) {
  const testing::ShippedLanguages shipped;
  ASSERT_TRUE(shipped.open("GB"));
  base::ProgTekstenLaden("T:\\GB\\TQ-UTILS.TXT", base::kIntoSecondStore);
  base::MemoryTerminal screen;
  base::setTerminal(&screen);
  for (int field = 1; field <= 4; ++field) screen.press(platform::scan::kDown);
  screen.type("\x1b");  // left on the first year
  (void)editLineFields({"Berg", "Delft", "ZH", "NL", "1812", "1850"});
  base::setTerminal(nullptr);
  EXPECT_EQ(screen.rowText(6).substr(6, 18), "Name        : Berg");
  EXPECT_EQ(screen.rowText(7).substr(6, 19), "Place       : Delft");
  EXPECT_EQ(screen.rowText(10).substr(6, 25), "Period      : 1812 - 1850");
}

}  // namespace
}  // namespace tolbrix::utils
