// Query by form: the user fills the record form as a template, and each filled field becomes
// one comparison of a condition in the expression language, joined by " AND ".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::records {

// Form flags of a query.
enum QueryFormFlag : std::int32_t {
  kQueryMode = 0x10,
  kQuerySecondAcceptKeys = 0x20,
};

// One field of the template: its name, type, and what the user typed in its place.
struct TemplateField {
  std::string name;
  std::int32_t type = 0;
  int number = 0;  // the field number (relation fields negative)
  std::string typed;
};
// The roles that a condition must know to describe a related person.
struct QueryRoles {
  int father = 0, mother = 0, husband = 0, wife = 0;  // field numbers of the pointer fields
  int recordNumberField = 0;
  std::string surnameField, givenNamesField, personRecordNumberField;  // names; "" when undefined
  std::string fatherTag = "[VADER]", motherTag = "[MOEDER]", husbandTag = "[MAN]", wifeTag = "[VROUW]";
};

// The condition of a filled template (ZoekFormulierVoorwaarde).
std::string templateCondition(const std::vector<TemplateField>& fields, const QueryRoles& roles);

// ZoekFormulier: the record form in query mode on the table's (emptied) buffer. Flags in are
// the form flags, out the accept key used (1 or 2, 0 abandoned); the condition
// of the filled fields comes back ("" when abandoned or nothing was filled).
void ZoekFormulier(int table, std::string_view title, std::int32_t& flags, base::Key& keys,
                   std::string& condition);

}  // namespace tolbrix::records
