// The report's lines: the head of a finding, the list of checks, and the comparison that keeps
// only the findings that the previous report did not have.
#include "check/report.h"

#include <gtest/gtest.h>

namespace tolbrix::check {
namespace {

TEST(Report, StartsEachFindingWithTheWholeRecordNumber) {
  EXPECT_EQ(recordHead("", 12, "  "), "    12  ");
  EXPECT_EQ(recordHead("", 123456, "  "), "123456  ");
  EXPECT_EQ(recordHead("", 1234567, "  "), "1234567  ");
  EXPECT_EQ(recordKey("1234567  Birth"), 1234567);
  EXPECT_EQ(recordKey("    40000  Birth"), 40000);
  EXPECT_EQ(recordKey("Checks : names"), 0);
}

TEST(Report, ListsTheChecksOnLinesBelowEachOther) {
  EXPECT_EQ(checkName("\xDB"
                      "Duplicate persons: and more"),
            "Duplicate persons");
  EXPECT_EQ(checkName("Empty \xDBnames  "), "Empty names");
  const std::vector<std::string> names = {"Duplicate persons and marriages", "Empty names", "Sex letters",
                                          "Date forms and dates after today", "Age limits"};
  const auto lines = checkListLines("Checks : ", names);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], "Checks : Duplicate persons and marriages, Empty names, Sex letters,");
  EXPECT_EQ(lines[1], "         Date forms and dates after today, Age limits");
  EXPECT_EQ(checkListLines("Checks : ", {"Age limits"}), std::vector<std::string>{"Checks : Age limits"});
  EXPECT_TRUE(checkListLines("Checks : ", {}).empty());
}

TEST(Report, KeepsOnlyWhatIsNew) {
  const SectionHeadings headings{"Findings about the persons", "Findings about the marriages", "General"};
  const std::vector<std::string> previous = {
      "Report",
      "Findings about the persons",
      "    12  Birth (1850) is after the death (1840)",
      " 40000  Has no parents",
      "Findings about the marriages",
      "     3  Marriage 3 has neither a husband nor a wife",
  };
  const std::vector<std::string> current = {
      "Report",
      "Findings about the persons",
      "    12  Birth (1850) is after the death (1840)",
      "    12  Has no parents",
      "  7232  Has no parents",  // 40000 read as a 16-bit number would be 7232 less 32768
      " 40000  Has no parents",
      "Findings about the marriages",
      "     3  Marriage 3 has neither a husband nor a wife",
      "    12  Birth (1850) is after the death (1840)",
      "End",
  };
  EXPECT_EQ(onlyNew(current, previous, headings),
            (std::vector<std::string>{"Report", "Findings about the persons", "    12  Has no parents",
                                      "  7232  Has no parents", "Findings about the marriages",
                                      "    12  Birth (1850) is after the death (1840)", "End"}));
}

// An edited record moves in the index it was checked in; its old findings are still old.
TEST(Report, FindsOldFindingsInAnyOrder) {
  const SectionHeadings headings{"Persons", "Marriages", "General"};
  const std::vector<std::string> previous = {
      "Persons", "     2  The date in DeathDate (bef 1840) is not a complete date",
      "     9  The date in BirthDate (abt 1799) is not a complete date",
      "    17  Has the same date of birth or baptism as number 18"};
  const std::vector<std::string> current = {
      "Persons",
      "    17  Birth (01-01-1790) is before the father's birth (11-03-1797)",
      "     2  The date in DeathDate (bef 1840) is not a complete date",
      "     9  The date in BirthDate (abt 1799) is not a complete date",
      "Marriages",
      "     2  The date in DeathDate (bef 1840) is not a complete date"};
  EXPECT_EQ(onlyNew(current, previous, headings),
            (std::vector<std::string>{
                "Persons", "    17  Birth (01-01-1790) is before the father's birth (11-03-1797)",
                "Marriages", "     2  The date in DeathDate (bef 1840) is not a complete date"}));
}

}  // namespace
}  // namespace tolbrix::check
