#include "expr/fields.h"

#include <cstdlib>

#include "base/text/letter_case.h"
#include "engine/model.h"
#include "expr/scanner.h"

namespace tolbrix::expr {
namespace {

constexpr char kEntryEnd = '\xFF';

const engine::MenuItemType* definition(int field) {
  const int table = field > 0 ? engine::kPersons : engine::kRelations;
  const auto& fields = engine::fieldsOf(table);
  const auto n = static_cast<std::size_t>(std::abs(field));
  if (field == 0 || n >= fields.size()) return nullptr;
  return &fields[n];
}

}  // namespace

// The field-name index holds entries of a 16-bit field number, CHR$(255), the upper-case name
// and CHR$(255); the first entry with the name wins.
int fieldNumber(std::string_view name) {
  const std::string_view trimmed = trimBlanks(name);
  if (trimmed.empty()) return 0;
  const std::string& index = engine::CURRENT_GENEALOGY.veldNaamIndex;
  const std::string needle = kEntryEnd + base::UPCASE(trimmed) + kEntryEnd;
  const std::size_t at = index.find(needle);
  if (at == std::string::npos || at < 2) return 0;
  const auto low = static_cast<std::uint8_t>(index[at - 2]);
  const auto high = static_cast<std::uint8_t>(index[at - 1]);
  return static_cast<std::int16_t>(low | (high << 8));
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
