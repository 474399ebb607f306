#include "exchange/gd/gd_import_fields.h"

#include <gtest/gtest.h>

namespace tolbrix::exchange::gd {
namespace {

std::string items(std::initializer_list<int> numbers) {
  std::string links;
  for (const int n : numbers) links += static_cast<char>(n);
  return links;
}

struct Fixture {
  PersonRecord person;
  ImportContext context;
  Fixture() {
    person.setText(PersonField::NameText1, "Jansen");
    person.setText(PersonField::NameText2, "Pieter");
    person.setNumber(PersonField::Place1, 2);
    person.setNumber(PersonField::Place2, 20003);
    person.setNumber(PersonField::DayMonth1, 1503);
    person.setNumber(PersonField::Year1, 1850);
    person.setText(PersonField::Sex, "f");
    person.setNumber(PersonField::FirstRemark, 2);
    person.setNumber(PersonField::RemarkFlags, 64);
    context.female = 'F';
    context.place = [](std::int32_t number) {
      const PlaceReference ref = placeReference(number, 2);
      PlaceRecord record;
      record.setText(PlaceField::Name, ref.record == 2 ? "Amsterdam" : "Leiden");
      record.setText(PlaceField::Code, ref.record == 2 ? "NH" : "");
      return placeText(record, ref);
    };
    context.remark = [](std::int32_t start, std::int16_t kind) {
      return RemarkText{"kind " + std::to_string(kind) + " from " + std::to_string(start),
                        kind == 64 ? 9 : 0};
    };
  }
  FilledField fill(std::initializer_list<int> links, FieldJoin join = FieldJoin::Blank,
                   std::string current = "") {
    return fillPersonField(
        person, items(links), join, [current] { return current; }, context);
  }
};

TEST(GdImportFields, LinkedItemsJoinByTheFieldsKind) {
  Fixture f;
  const struct {
    std::initializer_list<int> links;
    FieldJoin join;
    const char* current;
    const char* value;
  } cases[] = {
      {{2, 1}, FieldJoin::Blank, "", "Pieter Jansen"},
      {{2, 1}, FieldJoin::Replace, "", "Jansen"},
      {{2, 1}, FieldJoin::Line, "old", "old\x1B\rPieter\x1B\rJansen"},
      {{3, 4}, FieldJoin::Blank, "", "Amsterdam (NH)"},  // the pair once, not twice
      {{4}, FieldJoin::Blank, "", "NH"},
      {{6, 7}, FieldJoin::Blank, "", "Leiden ?"},  // no code, no brackets
      {{5}, FieldJoin::Replace, "", "15-03-1850"},
      {{17}, FieldJoin::Replace, "", "F"},
      {{28}, FieldJoin::Replace, "", "kind 64 from 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(f.fill(c.links, c.join, c.current).value, c.value) << c.value;
}

TEST(GdImportFields, EmptyItemsLeaveTheFieldAsItWasAndBrokenRemarksAreTold) {
  Fixture f;
  EXPECT_FALSE(f.fill({15, 16, 18}, FieldJoin::Blank, "kept").value);  // empty texts, a remark not flagged
  EXPECT_FALSE(f.fill({}).value);
  EXPECT_FALSE(f.fill({99}).value);  // an item that the record lacks
  EXPECT_EQ(f.fill({28}).brokenAt, std::vector<std::int32_t>{9});
  f.context.place = nullptr;  // no place file
  EXPECT_FALSE(f.fill({3, 4}).value);
}

TEST(GdImportFields, AMarriagesLoneDateHasNoQualifier) {
  RelationRecord relation;
  relation.setNumber(RelationField::DayMonth0, 101);
  relation.setNumber(RelationField::Year0, 1900);
  relation.setText(RelationField::Qualifier1, "C");
  relation.setNumber(RelationField::Year1, 1901);
  ImportContext context;
  context.dateWords = {"ca.", "voor", "na", "-"};
  const auto keep = [] { return std::string(); };
  EXPECT_EQ(fillRelationField(relation, items({3}), FieldJoin::Replace, keep, context).value, "01-01-1900");
  EXPECT_EQ(fillRelationField(relation, items({6}), FieldJoin::Replace, keep, context).value, "  ca. 1901");
}

}  // namespace
}  // namespace tolbrix::exchange::gd
