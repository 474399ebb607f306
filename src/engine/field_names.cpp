#include "engine/field_names.h"

#include <string>

#include "base/text/bytes.h"
#include "base/text/letter_case.h"
#include "engine/model.h"

namespace tolbrix::engine {

namespace {

std::string_view trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

void addFieldName(std::int32_t number, std::string_view upperName) {
  if (upperName.empty() || upperName.find(kNameMark) != std::string_view::npos) return;
  std::string& index = CURRENT_GENEALOGY.veldNaamIndex;
  index += base::MKI2(number);
  index += kNameMark;
  index += upperName;
  index += kNameMark;
  CURRENT_GENEALOGY.fieldNumberByName.try_emplace(std::string(upperName), static_cast<std::int16_t>(number));
}

void clearFieldNames() {
  CURRENT_GENEALOGY.veldNaamIndex.clear();
  CURRENT_GENEALOGY.fieldNumberByName.clear();
}

std::int32_t VeldNummer(std::string_view name) {
  const std::string_view trimmed = trimBlanks(name);
  if (trimmed.empty()) return 0;
  const auto& names = CURRENT_GENEALOGY.fieldNumberByName;
  const auto found = names.find(base::UPCASE(trimmed));
  return found == names.end() ? 0 : found->second;
}

}  // namespace tolbrix::engine
