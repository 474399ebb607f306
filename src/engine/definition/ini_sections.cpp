// The sections of the INI form: [TOLBRIX] (or [GENERAL]), [TABLE_n] and [GENEALOGICAL].
#include <algorithm>
#include <array>
#include <tuple>

#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/definition/reader_parts.h"
#include "engine/field_names.h"
#include "engine/fields/field_access.h"

namespace tolbrix::engine::definition {

namespace {

constexpr std::int16_t kHighestFormat = 2;

// Reads the key lines of a section up to the next header; `take` returns false to refuse.
template <typename Take>
bool forEachKeyLine(DefinitionLines& lines, Take take) {
  while (auto line = lines.next()) {
    if (isSectionHeader(*line)) {
      lines.giveBack();
      return true;
    }
    if (const auto keyLine = splitKeyLine(*line); keyLine && !take(*keyLine)) return false;
  }
  return true;
}

char firstUpper(std::string_view value) {
  return value.empty() ? '\0' : static_cast<char>(base::upperCase(static_cast<unsigned char>(value.front())));
}

bool takeGeneralKey(const KeyLine& line) {
  const std::string_view key = line.key;
  if (key == "TYPE") return base::UPCASE(trimLeft(line.value)) == "DEF";
  if (key == "FORMAT" || key == "DEFFORMAT") return base::IVAL(line.value) <= kHighestFormat;
  if (key == "POINTERLENGTH") {
    const std::string_view width = trim(line.value);
    if (width != "2" && width != "4") return false;
    BESTAND.LONGPOINTERS = width == "4";
  } else if (key == "DATEFORMAT") {
    BESTAND.DATUMFORMAAT = cut(base::UPCASE(line.value), 20);
  } else if (key == "TRUE") {
    BESTAND.KARAKTERWAAR = firstUpper(line.value);
  } else if (key == "FALSE") {
    BESTAND.KARAKTERONWAAR = firstUpper(line.value);
  }
  return true;
}

// One F line: names, type, screen width, length, screen line, column, "text", "tag path".
FieldSpec parseIniField(std::string_view value, std::int32_t& line, std::int32_t& column) {
  std::array<std::string_view, 7> items{};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto comma = value.find(',');
    items[i] = value.substr(0, comma);
    value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
  }
  const auto unquote = [](std::string_view s) {
    if (!s.empty() && s.front() == '"') s.remove_prefix(1);
    if (!s.empty() && s.back() == '"') s.remove_suffix(1);
    return s;
  };
  line = base::IVAL(trim(items[4]));
  column = base::IVAL(trim(items[5]));
  return FieldSpec{trim(items[0]),
                   base::IVAL(trim(items[1])),
                   base::IVAL(trim(items[2])),
                   base::IVAL(trim(items[3])),
                   unquote(trim(items[6])),
                   unquote(trimLeft(value))};
}

struct TableSection {
  int table;
  std::int32_t position = 1;
  std::vector<int> placedInReadOrder;

  void takeField(int number, std::string_view value) {
    std::int32_t line = 0;
    std::int32_t column = 0;
    const FieldSpec spec = parseIniField(value, line, column);
    MenuItemType& field = defineField(table, number, signOf(table), spec, position);
    field.SCHERMREGEL = line;
    field.SCHERMKOLOM = column;
    if (line > 0 && column > 0) placedInReadOrder.push_back(number);
  }

  // Places are checked once all screen lines are known; the screen order is the order in
  // which the placed fields were read.
  void placeFields() {
    TableLayout& layout = layoutOf(table);
    int order = 0;
    for (const int number : placedInReadOrder) {
      if (number > layout.fieldCount) continue;
      MenuItemType& field = layout.fields[static_cast<std::size_t>(number)];
      if (!fitScreenPlace(layout, field)) continue;
      dotField(layout, field);
      ++order;
      if (layout.fields.size() < static_cast<std::size_t>(order) + 2)
        layout.fields.resize(static_cast<std::size_t>(order) + 2);
      layout.fields[static_cast<std::size_t>(order)].SCHERMVOLGORDE = number;
    }
  }
};

std::string upperLeft(std::string_view value, std::size_t length) {
  return cut(base::UPCASE(trimLeft(value)), length);
}

}  // namespace

bool DefAlgemeenLees(DefinitionLines& lines) {
  const bool read = forEachKeyLine(lines, takeGeneralKey);
  if (!read) BESTAND.DEFVERSIE = kDefinitionRejected;
  return read;
}

bool DefTabelLees(int table, DefinitionLines& lines) {
  const bool modelled = table == kPersons || table == kRelations;
  TabelType ignored;
  TabelType& tabel = modelled ? TABEL[static_cast<std::size_t>(table)] : ignored;
  tabel.VOORKEURLIJST.clear();
  tabel.VERBORGENREGELS = std::string(20, '\0');
  if (modelled) CURRENT_GENEALOGY.showText[static_cast<std::size_t>(table)].clear();

  TableSection section{table, 1, {}};
  std::ignore = forEachKeyLine(lines, [&](const KeyLine& line) {
    const std::string_view key = line.key;
    if (key == "NAME1")
      tabel.NAAM1 = cut(trimLeft(line.value), 20);
    else if (key == "NAME2")
      tabel.NAAM2 = cut(trimLeft(line.value), 20);
    else if (key == "FILEEXT")
      tabel.FILEEXT = upperLeft(line.value, 4);
    else if (key == "INDEXEXT")
      tabel.INDEXEXT = upperLeft(line.value, 4);
    else if (key == "PREFERRED_LIST")
      tabel.VOORKEURLIJST = upperLeft(line.value, 256);
    else if (key == "HIDDENLINES")
      hideLines(tabel, line.value);
    else if (key == "SHOWTEXT") {
      if (modelled) CURRENT_GENEALOGY.showText[static_cast<std::size_t>(table)] = trimLeft(line.value);
    } else if (key == "N_LINES" || key == "N_FIELDS" || key == "N_REPLACE" || key.empty() || !modelled) {
    } else if (key.front() == 'T') {
      storeScreenLine(layoutOf(table), base::IVAL(key.substr(1)), line.value);
    } else if (key.front() == 'F') {
      if (const int number = base::IVAL(key.substr(1)); number > 0) section.takeField(number, line.value);
    } else if (key.front() == 'R') {
      applyReplacementLine(table, line.value);
      DefVervangRegelsLees(table, lines);
    }
    return true;
  });
  if (!modelled) return true;
  section.placeFields();
  return finishTable(table, section.position);
}

void DefGenealogischLees(DefinitionLines& lines) {
  using Role = std::int32_t BestandType::*;
  struct RoleKey {
    std::string_view key;
    Role role;
    int table;
  };
  static constexpr RoleKey kRoles[] = {
      {"FIELD_FATHER", &BestandType::VELDVADER, kPersons},
      {"FIELD_MOTHER", &BestandType::VELDMOEDER, kPersons},
      {"FIELD_GIVENNAME", &BestandType::VELDVOORNAAM, kPersons},
      {"FIELD_SURNAME", &BestandType::VELDACHTERNAAM, kPersons},
      {"FIELD_SEX", &BestandType::VELDGESLACHT, kPersons},
      {"FIELD_BIRTHDATE", &BestandType::VELDGEBOORTEDATUM, kPersons},
      {"FIELD_CHRISTENINGDATE", &BestandType::VELDDOOPDATUM, kPersons},
      {"FIELD_DEATHDATE", &BestandType::VELDOVERLIJDENSDATUM, kPersons},
      {"FIELD_BURIALDATE", &BestandType::VELDBEGRAFENISDATUM, kPersons},
      {"FIELD_PUBLICATION", &BestandType::VELDPUBLICATIE, kPersons},
      {"FIELD_HUSBAND", &BestandType::VELDMAN, kRelations},
      {"FIELD_WIFE", &BestandType::VELDVROUW, kRelations},
      {"FIELD_MARRIAGEDATE", &BestandType::VELDWETTELIJKDATUM, kRelations},
      {"FIELD_CHURCHDATE", &BestandType::VELDKERKELIJKDATUM, kRelations},
      {"FIELD_DIVORCEDATE", &BestandType::VELDSCHEIDINGDATUM, kRelations},
  };
  using Placeholder = std::string FunktieType::*;
  static constexpr std::pair<std::string_view, Placeholder> kPlaceholders[] = {
      {"FUNCTION_FATHER", &FunktieType::VADER}, {"FUNCTION_MOTHER", &FunktieType::MOEDER},
      {"FUNCTION_HUSBAND", &FunktieType::MAN},  {"FUNCTION_WIFE", &FunktieType::VROUW},
      {"FUNCTION_AGE", &FunktieType::LEEFTIJD}, {"FUNCTION_INITIALS", &FunktieType::LETTERS},
  };
  std::ignore = forEachKeyLine(lines, [](const KeyLine& line) {
    const std::string value(trimLeft(line.value));
    if (line.key == "MALE") BESTAND.KARAKTERMAN = firstUpper(value);
    if (line.key == "FEMALE") BESTAND.KARAKTERVROUW = firstUpper(value);
    for (const auto& [key, placeholder] : kPlaceholders)
      if (line.key == key) FUNKTIE.*placeholder = base::UPCASE(value);
    for (const RoleKey& role : kRoles) {
      if (line.key != role.key) continue;
      // A role names a field of its own table, or none.
      const std::int32_t number = VeldNummer(value);
      BESTAND.*role.role = number * signOf(role.table) > 0 ? number : 0;
    }
    return true;
  });
}

}  // namespace tolbrix::engine::definition
