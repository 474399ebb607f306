// The condition that a filled query form gives.
#include "records/list/query_form.h"

#include <gtest/gtest.h>

#include "engine/model.h"

namespace tolbrix::records {
namespace {

QueryRoles roles() {
  QueryRoles r;
  r.father = 5;
  r.mother = 6;
  r.recordNumberField = 1;
  r.surnameField = "Surname";
  r.givenNamesField = "GivenNames";
  r.personRecordNumberField = "RecordNo";
  return r;
}

TemplateField text(std::string typed) {
  return {"Surname", engine::kText, 3, std::move(typed)};
}

TEST(QueryForm, EachFilledFieldBecomesOneComparison) {
  const struct {
    TemplateField field;
    const char* condition;
  } cases[] = {
      {text("Berg"), "Surname ~ \"Berg\""},
      {text("==Berg"), "Surname == \"Berg\""},
      {text("  \"Berg\"  "), "Surname ~ \"Berg\""},
      {text("<"), "Surname ~ \"<\""},
      {text("<> Berg"), "Surname <> \"Berg\""},
      {text("   "), ""},
      {text("="), "Surname ~ \"=\""},
      {{"Age", engine::kInteger16, 4, ">=40"}, "Age >= 40"},
      {{"Age", engine::kInteger16, 4, "40"}, "Age = 40"},
      {{"RecordNo", engine::kRecordNumberField, 1, "12"}, "RecordNo = 12"},
      {{"Father", engine::kFatherPointer, 5, "?"}, "Father = 0"},
      {{"Father", engine::kFatherPointer, 5, "Jan"},
       "[VADER]Surname+\", \"+[VADER]GivenNames+\" [\"+STR$([VADER]RecordNo)+\"]\" ~ \"Jan\""},
  };
  for (const auto& [field, condition] : cases)
    EXPECT_EQ(templateCondition({field}, roles()), condition) << field.typed;
}

TEST(QueryForm, FieldsJoinInOrderAndARoleWithoutSurnameLeavesItOut) {
  EXPECT_EQ(templateCondition({text("Berg"), {"Age", engine::kInteger32, 4, "<30"}}, roles()),
            "Surname ~ \"Berg\" AND Age < 30");
  QueryRoles noSurname = roles();
  noSurname.surnameField.clear();
  EXPECT_EQ(templateCondition({{"Mother", engine::kMotherPointer, 6, "Maria"}}, noSurname),
            "\", \"+[MOEDER]GivenNames+\" [\"+STR$([MOEDER]RecordNo)+\"]\" ~ \"Maria\"");
}

}  // namespace
}  // namespace tolbrix::records
