#include "expr/fields.h"

#include <cstdlib>

#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "expr/scanner.h"

namespace tolbrix::expr {
namespace {

const engine::MenuItemType* definition(int field) {
  const int table = field > 0 ? engine::kPersons : engine::kRelations;
  const auto& fields = engine::fieldsOf(table);
  const auto n = static_cast<std::size_t>(std::abs(field));
  if (field == 0 || n >= fields.size()) return nullptr;
  return &fields[n];
}

}  // namespace

int fieldNumber(std::string_view name) {
  const std::string_view trimmed = trimBlanks(name);
  return trimmed.empty() ? 0 : engine::VeldNummer(trimmed);
}

std::int32_t fieldType(int field) {
  const engine::MenuItemType* found = definition(field);
  return found == nullptr ? 0 : found->VELDTYPE;
}

std::string fieldName(int field) {
  const engine::MenuItemType* found = definition(field);
  if (found == nullptr) return {};
  std::string name = found->VELDNAAM;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name;
}

bool isNumberField(int field) {
  using namespace engine;
  switch (fieldType(field)) {
    case kFatherPointer:
    case kMotherPointer:
      return field > 0;
    case kHusbandPointer:
    case kWifePointer:
      return field < 0;
    case kRecordNumberField:
    case kInteger16:
    case kInteger32:
    case kSingle:
      return true;
    default:
      return false;
  }
}

bool isDateField(int field) {
  const std::int32_t type = fieldType(field);
  return type == engine::kChangeDate || type == engine::kDate;
}

bool isYesNoField(int field) {
  return fieldType(field) == engine::kYesNo;
}

}  // namespace tolbrix::expr
