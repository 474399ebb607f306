// Replacement lines, in both forms: "A,B/C,D" shows B in place of an empty A, and D in place of
// an empty C, with C on the chain that A heads.
#include <cstdlib>

#include "engine/definition/reader_parts.h"
#include "engine/field_names.h"
#include "engine/fields/field_access.h"

namespace tolbrix::engine::definition {

namespace {

// The positive number of a field of this table, or 0.
int fieldOfTable(int table, std::string_view name) {
  const std::int32_t number = VeldNummer(name) * signOf(table);
  return number > 0 && number <= layoutOf(table).fieldCount ? number : 0;
}

bool startsRun(std::string_view line) {
  return !line.empty() && (line.front() == 'R' || line.front() == 'r');
}

}  // namespace

void applyReplacementLine(int table, std::string_view line) {
  std::vector<MenuItemType>& fields = layoutOf(table).fields;
  int head = 0;
  for (const std::string_view group : splitAt(trimRight(line), '/')) {
    const std::string_view pair = trimLeft(group);
    const auto comma = pair.find(',');
    if (comma == std::string_view::npos) return;
    const int shown = fieldOfTable(table, pair.substr(0, comma));
    const int replacement = fieldOfTable(table, pair.substr(comma + 1));
    if (shown == 0 || replacement == 0) return;
    MenuItemType& field = fields[static_cast<std::size_t>(shown)];
    field.VERVANGVELD = replacement;
    field.VERVANGKETEN = head;
    if (head == 0) head = shown;
  }
}

void DefVervangRegelsLees(int table, DefinitionLines& lines) {
  while (auto line = lines.next()) {
    if (isSectionHeader(*line)) {
      lines.giveBack();
      return;
    }
    const auto equals = line->find('=');
    if (equals == std::string::npos) {
      applyReplacementLine(table, *line);
    } else if (startsRun(*line)) {
      applyReplacementLine(table, std::string_view(*line).substr(equals + 1));
    } else {
      lines.giveBack();
      return;
    }
  }
}

}  // namespace tolbrix::engine::definition
