#include "engine/field_names.h"

#include "base/text/bytes.h"
#include "engine/model.h"

namespace tolbrix::engine {

void addFieldName(std::int32_t number, std::string_view upperName) {
  if (upperName.empty() || upperName.find(kNameMark) != std::string_view::npos) return;
  std::string& index = CURRENT_GENEALOGY.veldNaamIndex;
  index += base::MKI2(number);
  index += kNameMark;
  index += upperName;
  index += kNameMark;
}

void clearFieldNames() {
  CURRENT_GENEALOGY.veldNaamIndex.clear();
}

}  // namespace tolbrix::engine
