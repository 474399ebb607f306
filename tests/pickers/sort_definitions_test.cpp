// The sort-definition menu's rules, apart from its screen.
#include "pickers/sort_definitions.h"

#include <gtest/gtest.h>

#include "texts/tqrun.h"

namespace tolbrix::pickers {
namespace {

constexpr const char* kMarker = "~REVERSED";

TEST(SortDefinitions, JoinsThePartsAndBracketsThoseWithAPlusOfTheirOwn) {
  const struct {
    std::array<std::string, 3> rows;
    const char* joined;
  } cases[] = {{{"A", "B+C", ""}, "A + (B+C)"},
               {{"", "Surname   ", ""}, "Surname"},
               {{"\"a+b\"", "F(x+1)", "x"}, "\"a+b\" + F(x+1) + x"},
               {{"", "", ""}, ""}};
  for (const auto& [rows, joined] : cases) EXPECT_EQ(joinedSortParts(rows), joined);
}

TEST(SortDefinitions, ReversingTwiceGivesTheStartingDefinition) {
  const std::string start = "Surname+GivenNames";
  const std::string reversed = toggledReversal(start, kMarker);
  EXPECT_EQ(reversed, start + " " + kMarker);
  EXPECT_EQ(toggledReversal(reversed, kMarker), start);
  const SortDefinitionParts parts = withoutReversal(reversed + " ", kMarker);
  EXPECT_EQ(parts.definition, start);
  EXPECT_TRUE(parts.reversed);
  EXPECT_FALSE(withoutReversal(start, kMarker).reversed);
}

TEST(SortDefinitions, TheMenuOffersWhatTheDefinitionAllows) {
  const auto texts = [](const SortMenuConditions& conditions) {
    std::vector<int> out;
    for (const auto& item : sortMenuItems(conditions)) out.push_back(item.text);
    return out;
  };
  EXPECT_EQ(texts({true, true, false, true}),
            (std::vector<int>{txt::kSortSavedOrders, txt::kSortBuildOrder}));
  EXPECT_EQ(texts({false, true, false, true}), (std::vector<int>{txt::kSortBuildOrder}));
  EXPECT_EQ(texts({true, false, true, true}),
            (std::vector<int>{txt::kSortSavedOrders, txt::kSortBuildOrder, 0, txt::kSortRecordOrder,
                              txt::kSortSaveOrder, 0, txt::kSortReverseOrder}));
  EXPECT_EQ(texts({true, false, false, true}),
            (std::vector<int>{txt::kSortSavedOrders, txt::kSortBuildOrder, 0, txt::kSortRecordOrder, 0,
                              txt::kSortReverseOrder}));
  EXPECT_EQ(sortCatalogueName(2), "TQ-SOR-2.CAT");
}

}  // namespace
}  // namespace tolbrix::pickers
