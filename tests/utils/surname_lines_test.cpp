#include "utils/surname_lines.h"

#include <gtest/gtest.h>

namespace tolbrix::utils {
namespace {

TEST(SurnameLines, SurnamesLoseTheirPrefixRemarkAndSlashes) {
  const struct {
    const char* surname;
    const char* listed;
  } cases[] = {
      {"Dijk, van", "Dijk"}, {"Dijk (child)", "Dijk"}, {"Lee/Li", "Lee Li"}, {"A\\B  ", "A B"}, {" ", ""}};
  for (const auto& [surname, listed] : cases) EXPECT_EQ(listedSurname(surname), listed) << surname;
}

TEST(SurnameLines, AGroupNeedsASurnameAndYearsAboveTwoHundredWithinTheSpan) {
  const struct {
    SurnameGroup group;
    int span;
    bool listed;
  } cases[] = {{{
                    "Berg",
                    "",
                    "",
                    1850,
                    1850,
                },
                0,
                true},
               {{"Berg", "", "", 1850, 1900}, 51, false},
               {{"Berg", "", "", 200, 1900}, 0, false},
               {{"", "", "", 1850, 1900}, 0, false},
               {{"Berg", "", "", 32000, 0}, 0, false},
               {{"Berg", "", "", 1850, 1900}, 50, true}};
  for (const auto& [group, span, listed] : cases)
    EXPECT_EQ(groupListed(group, span), listed)
        << group.earliestYear << "-" << group.latestYear << "/" << span;
}

TEST(SurnameLines, AnEditLineAndItsListedFormGoBothWays) {
  const SurnameGroup group{"M\x81ller", "Amsterdam", "", 812, 1903};
  const std::string edit = surnameEditLine(group, "M460");
  ASSERT_EQ(edit.size(), 84u);
  EXPECT_EQ(edit.substr(0, 25), "Muller                   ");
  EXPECT_EQ(edit.substr(26, 15), "Amsterdam      ");
  EXPECT_EQ(edit.substr(42, 15), "UNKNOWN        ");
  EXPECT_EQ(edit.substr(58, 10), "0812*1903*");
  EXPECT_EQ(edit.substr(80), "M460");
  const std::string listed = listedFromEditLine(edit);
  EXPECT_EQ(listed, "M460 0812*1903*Muller\\Amsterdam/UNKNOWN");
  EXPECT_EQ(editLineFromListed(listed), edit);
}

TEST(SurnameLines, ListedLinesWithoutValuesOrCutShortKeepTheirCodeAndYears) {
  EXPECT_EQ(listedFromEditLine(editLineFromListed("B620 1850*1900*Berg")),
            "B620 1850*1900*Berg\\UNKNOWN/UNKNOWN");
  EXPECT_EQ(listedFromEditLine(editLineFromListed("B620 1850*1900*Berg/Delft")),
            "B620 1850*1900*Berg\\UNKNOWN/Delft");
  EXPECT_EQ(editLineFromListed("B620 1850 1900").substr(58, 10), "1850 1900 ");
  EXPECT_EQ(editLineFromListed("B620 1850 1900").substr(80), "B620");
}

TEST(SurnameLines, HeadAndTailLines) {
  const Sender sender{"J\x81rgen", "Berg", "", "1234 AB", "Delft", "", "", "b"};
  const std::vector<std::string> expected = {"N Jurgen Berg", "A 1234 AB Delft", "F TOLBRIX 3.51b"};
  EXPECT_EQ(senderLines(sender), expected);
  EXPECT_EQ(countLine(3, "FAMILY"), "Z 3 FAMILY P");
  EXPECT_EQ(recountedLine("Z  17 FAMILY P", 5), "Z 5 FAMILY P");
  EXPECT_EQ(dateLine(5, 3, 2026), "W 05 Mar 2026");
  EXPECT_EQ(genealogyName("C:\\TOLBRIX\\DATA\\FAMILY"), "FAMILY");
  EXPECT_EQ(genealogyName("FAMILY"), "FAMILY");
  EXPECT_TRUE(isCountLine("Z 3 X P"));
  EXPECT_FALSE(isSurnameLine("W 05 Mar 2026"));
  EXPECT_TRUE(isSurnameLine("B620 1850*1900*Berg"));
}

}  // namespace
}  // namespace tolbrix::utils
