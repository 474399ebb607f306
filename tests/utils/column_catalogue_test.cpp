#include "utils/column_catalogue.h"

#include <gtest/gtest.h>

#include <map>

namespace tolbrix::utils {
namespace {

TEST(ColumnCatalogue, NamesAreComputedColumnsFieldsOrUnknown) {
  const std::vector<std::string> texts = {"Tolbrix Code", "Surname  ", "Father", "marriages",
                                          "Hobby",        "CHILDREN",  "   ",    "After the end"};
  const std::map<std::string, int> fields = {{"Surname", 2}, {"Father", 5}, {"Wife", -3}};
  const auto columns = columnCatalogue(
      [&](int n) {
        return n <= static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(n - 1)] : "";
      },
      [&](std::string_view name) {
        const auto found = fields.find(std::string(name));
        return found == fields.end() ? 0 : found->second;
      });
  ASSERT_EQ(columns.size(), 6u);
  const struct {
    const char* name;
    ColumnKind kind;
    int field;
  } expected[] = {{"Tolbrix Code", ColumnKind::SubmitterCode, 0},
                  {"Surname", ColumnKind::Field, 2},
                  {"Father", ColumnKind::Field, 5},
                  {"marriages", ColumnKind::Marriages, 0},
                  {"Hobby", ColumnKind::Unknown, 0},
                  {"CHILDREN", ColumnKind::Children, 0}};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].name, expected[i].name);
    EXPECT_EQ(columns[i].kind, expected[i].kind) << expected[i].name;
    EXPECT_EQ(columns[i].field, expected[i].field) << expected[i].name;
  }
  EXPECT_EQ(headerLine(columns), R"("Tolbrix Code","Surname","Father","marriages","Hobby","CHILDREN")");
}

TEST(ColumnCatalogue, ValuesGoBetweenQuotesWithTheirQuotesDoubledAndNumbersBare) {
  EXPECT_EQ(csvLine({{"K"}, {"12", false}, {"Dijk, \"van\""}, {"0", false}, {""}, {"\""}}),
            R"("K",12,"Dijk, ""van""",0,"","""")");
  EXPECT_EQ(csvLine({{"", false}, {"x"}}), R"(,"x")");
  EXPECT_EQ(csvLine({{"\"\"a\"b\"\""}}), R"("""""a""b""""")");
  EXPECT_EQ(csvLine({}), "");
}

TEST(ColumnCatalogue, OnlyACompleteMemoGivesItsFirstLine) {
  const std::string end = "\x1b\x1a";
  const struct {
    std::string memo;
    const char* first;
  } cases[] = {{"First line  \x1b\rsecond line" + end, "First line"},
               {"Only line" + end, "Only line"},
               {"No end mark", ""},
               {end, ""},
               {"", ""}};
  for (const auto& [memo, first] : cases) EXPECT_EQ(firstMemoLine(memo), first) << memo;
}

}  // namespace
}  // namespace tolbrix::utils
