#include "engine/tag_lookup.h"

#include <string>

#include "base/text/letter_case.h"
#include "engine/model.h"

namespace tolbrix::engine {

namespace {

// The field's piece of TAGREEKS; a position outside the text gives what lies inside it.
std::string_view tagTextOf(const MenuItemType& field) {
  const std::string_view all = TAGREEKS;
  if (field.TAGLENGTE <= 0 || field.TAGPOSITIE < 1) return {};
  const auto start = static_cast<std::size_t>(field.TAGPOSITIE - 1);
  if (start >= all.size()) return {};
  return all.substr(start, static_cast<std::size_t>(field.TAGLENGTE));
}

std::int32_t findInTable(int table, std::string_view tagPath) {
  const TableLayout& layout = layoutOf(table);
  const auto last = std::min<std::size_t>(static_cast<std::size_t>(std::max(layout.fieldCount, 0)),
                                          layout.fields.size() - 1);
  for (std::size_t i = 1; i <= last; ++i) {
    const std::string_view text = tagTextOf(layout.fields[i]);
    if (!text.empty() && base::UPCASE(text).find(tagPath) != std::string::npos)
      return static_cast<std::int32_t>(i);
  }
  return 0;
}

}  // namespace

std::int32_t KolomZoek(std::string_view tagPath) {
  if (const std::int32_t person = findInTable(kPersons, tagPath)) return person;
  return -findInTable(kRelations, tagPath);
}

}  // namespace tolbrix::engine
