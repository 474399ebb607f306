// The texts of the selection menu: joining conditions, negating them, and the asked value.
#include "records/select/conditions.h"

#include <gtest/gtest.h>

#include "records/select/selection.h"

namespace tolbrix::records {
namespace {

TEST(Conditions, ANewPartJoinsWithBracesWhereTheOtherJoinerWouldBind) {
  const struct {
    const char* current;
    const char* added;
    bool valid;
    bool markMode;
    const char* joined;
  } cases[] = {
      {"", "X", true, false, "X"},
      {"A OR B", "D", true, false, "{A OR B} AND D"},
      {"A OR B", "E | F", true, false, "{A OR B} AND {E | F}"},
      {"NOT {A OR B}", "D", true, false, "NOT {A OR B} AND D"},
      {"NOT {A} OR NOT {B}", "D", true, false, "{NOT {A} OR NOT {B}} AND D"},
      {"A AND B", "D", true, true, "{A AND B} OR D"},
      {"A & B", "D OR E", true, true, "{A & B} OR D OR E"},
      {"A OR", "D", false, false, "A OR AND D"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(combinedCondition(c.current, c.added, c.valid, c.markMode), c.joined)
        << c.current << " + " << c.added;
}

TEST(Conditions, NegatingANegatedGroupGivesItsInsideBack) {
  const struct {
    const char* condition;
    const char* negated;
  } cases[] = {
      {"NOT {A}", "A"},
      {"NOT {A} AND NOT {B}", "NOT {NOT {A} AND NOT {B}}"},
      {"A", "NOT {A}"},
      {"", "NOT {}"},
      {"NOT {Place = \"}\"}", "Place = \"}\""},
  };
  for (const auto& [condition, negated] : cases)
    EXPECT_EQ(VoorwaardeOmkeren(condition), negated) << condition;
  EXPECT_EQ(VoorwaardeOmkeren(VoorwaardeOmkeren("A OR B")), "A OR B");
}

TEST(Conditions, OneAskedValueFillsEveryPlaceAndTheDescription) {
  EXPECT_TRUE(asksValue("BirthPlace = #? OR DeathPlace = #?"));
  EXPECT_EQ(withValue("BirthPlace = #? OR DeathPlace = #?", "\"Leiden\""),
            "BirthPlace = \"Leiden\" OR DeathPlace = \"Leiden\"");
  EXPECT_EQ(describedWithValue("Born or died in ......", "Leiden"), "Born or died in Leiden");
  EXPECT_EQ(describedWithValue("Born in ... or later", "1900"), "Born in 1900 or later");
  EXPECT_EQ(describedWithValue("No dots here", "x"), "No dots here");
}

TEST(Conditions, TheMenuOffersItsItemsByMode) {
  using Item = SelectionItem;
  SelectionMenuState select;
  select.fullGenealogy = true;
  select.hasMarks = true;
  select.couples = true;
  select.invertOffered = true;
  const auto items = selectionMenuItems(select);
  EXPECT_EQ(items,
            (std::vector<Item>{Item::Saved, Item::General, Item::Form, Item::Family, Item::Separator,
                               Item::Text, Item::Separator, Item::AllOrClear, Item::Separator, Item::Marked,
                               Item::MarkedWith, Item::Unmarked, Item::Separator, Item::Invert}));
  SelectionMenuState mark = select;
  mark.markMode = true;
  mark.persons = false;
  EXPECT_EQ(selectionMenuItems(mark),
            (std::vector<Item>{Item::Saved, Item::General, Item::Form, Item::Separator, Item::Text,
                               Item::Separator, Item::AllOrClear, Item::Separator, Item::InvertMarks}));
}

TEST(Conditions, ALongConditionBreaksAtBlanks) {
  std::string condition;
  for (int i = 0; i < 40; ++i) condition += "Surname = \"X\" OR ";
  const auto lines = conditionLines(condition, 76);
  ASSERT_GT(lines.size(), 5u);
  for (const auto& line : lines) EXPECT_LE(line.size(), 76u);
}

}  // namespace
}  // namespace tolbrix::records
