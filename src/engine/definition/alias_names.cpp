// TQ-ALIAS.INI: a field's names in every language, so that lists, selections and output
// programs written in one language work on a genealogy defined in another.
#include "base/io/file_numbers.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/definition/reader_parts.h"
#include "engine/field_names.h"
#include "engine/fields/field_access.h"

namespace tolbrix::engine::definition {

namespace {

constexpr char kAliasFile[] = "TQ-ALIAS.INI";

// The column of the language on the "languages" line, from 0; nothing without one.
std::optional<std::size_t> languageColumn(int file, std::string_view language) {
  while (auto line = base::readLine(file)) {
    const auto equals = line->find('=');
    if (equals == std::string::npos || std::string_view(*line).substr(0, equals) != "languages") continue;
    const std::vector<std::string_view> codes = splitAt(std::string_view(*line).substr(equals + 1), ',');
    std::optional<std::size_t> column;
    for (std::size_t k = 0; k < codes.size(); ++k)
      if (trim(codes[k]) == language) column = k;
    return column;
  }
  return std::nullopt;
}

// The language's name becomes a name of the first field that another column names.
void takeAliasLine(std::string_view line, std::size_t column) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || base::IVAL(trim(line.substr(0, equals))) == 0) return;
  const std::vector<std::string_view> names = splitAt(line.substr(equals + 1), ',');
  if (column >= names.size()) return;
  const std::string alias = base::UPCASE(trim(names[column]));
  if (alias.empty() || VeldNummer(alias) != 0) return;
  for (const std::string_view name : names) {
    if (const std::int32_t number = VeldNummer(name)) {
      addFieldName(number, alias);
      return;
    }
  }
}

}  // namespace

void readAliasNames(std::string_view language) {
  const base::FileNumberGuard file(base::OpenenBestand(kAliasFile, "I", "R", "W"));
  if (!file) return;
  const auto column = languageColumn(file.get(), language);
  if (!column) return;
  while (auto line = base::readLine(file.get())) takeAliasLine(*line, *column);
}

}  // namespace tolbrix::engine::definition
