// The sections of the older line-code form: "\1" general lines, "\2" and "\4" screen lines,
// "\3" and "\5" field lines.
#include <algorithm>

#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/definition/definition_reader.h"
#include "engine/definition/reader_parts.h"
#include "texts/tqrun.h"

namespace tolbrix::engine::definition {

namespace {

constexpr int kGeneralLineCount = 10;

// What a role code of a field line makes of the field.
struct RoleCode {
  int code;
  std::int32_t type;
  std::int32_t BestandType::*role;  // nullptr: no role of BESTAND
};
constexpr RoleCode kRoleCodes[] = {
    {1, kRecordNumberField, nullptr},
    {2, kFatherPointer, &BestandType::VELDVADER},
    {3, kMotherPointer, &BestandType::VELDMOEDER},
    {4, kText, &BestandType::VELDVOORNAAM},
    {5, kText, &BestandType::VELDACHTERNAAM},
    {6, kText, &BestandType::VELDGESLACHT},
    {7, kDate, &BestandType::VELDGEBOORTEDATUM},
    {8, kDate, &BestandType::VELDDOOPDATUM},
    {9, kDate, &BestandType::VELDOVERLIJDENSDATUM},
    {10, kDate, &BestandType::VELDBEGRAFENISDATUM},
    {11, kYesNo, &BestandType::VELDPUBLICATIE},
    {15, kChangeDate, nullptr},
    {35, kChangeDate, nullptr},
    {21, kRecordNumberField, nullptr},
    {22, kHusbandPointer, &BestandType::VELDMAN},
    {23, kWifePointer, &BestandType::VELDVROUW},
    {24, kDate, &BestandType::VELDWETTELIJKDATUM},
    {25, kDate, &BestandType::VELDKERKELIJKDATUM},
    {26, kDate, &BestandType::VELDSCHEIDINGDATUM},
};
constexpr int kFirstRelationRole = 21;

const RoleCode* roleOf(int code) {
  const auto found = std::find_if(std::begin(kRoleCodes), std::end(kRoleCodes),
                                  [code](const RoleCode& role) { return role.code == code; });
  return found == std::end(kRoleCodes) ? nullptr : found;
}

std::int32_t storedLength(std::int32_t type, std::int32_t width) {
  switch (type) {
    case kFatherPointer:
    case kMotherPointer:
    case kHusbandPointer:
    case kWifePointer:
      return BESTAND.LONGPOINTERS ? 4 : 2;
    case kRecordNumberField:
      return 0;
    case kChangeDate:
    case kDate:
      return static_cast<std::int32_t>(trimRight(BESTAND.DATUMFORMAAT).size());
    case kInteger16:
      return 2;
    case kInteger32:
    case kSingle:
    case kMemoLines:
    case kMemoLine:
      return 4;
    case kYesNo:
      return 1;
    default:
      return width;
  }
}

void setUpTable(int table) {
  const bool persons = table == kPersons;
  BESTAND.AANTALTABELLEN = table;
  (persons ? BESTAND.TABELPERSONEN : BESTAND.TABELHUWELIJKEN) = table;
  TabelType& tabel = TABEL[static_cast<std::size_t>(table)];
  tabel.FILEEXT = persons ? ".PER" : ".REL";
  tabel.INDEXEXT = persons ? ".IXP" : ".IXR";
  tabel.FILENUMMER = 0;
  tabel.INDEXFILENUMMER = 0;
  tabel.VOORKEURLIJST.clear();
  tabel.NAAM1 = cut(base::ProgTekst(persons ? txt::kPersonTableName : txt::kRelationTableName), 20);
  tabel.NAAM2 = cut(base::ProgTekst(persons ? txt::kPersonTableNames : txt::kRelationTableNames), 20);
  tabel.VERBORGENREGELS = std::string(20, '\0');
}

// The marker's place on the screen: the first line that holds it. The marker gives way to
// dots, and to blanks where it is longer than the field.
void placeByMarker(TableLayout& layout, MenuItemType& field, std::string_view marker) {
  for (int j = 1; j <= layout.screenLineCount; ++j) {
    std::string& line = layout.screenLines[static_cast<std::size_t>(j)];
    const auto at = line.find(marker);
    if (at == std::string::npos) continue;
    field.SCHERMREGEL = j;
    field.SCHERMKOLOM = static_cast<std::int32_t>(at) + 1;
    fitScreenPlace(layout, field);
    if (marker.size() > static_cast<std::size_t>(field.screenWidth()))
      line.replace(at, marker.size(), marker.size(), ' ');
    dotField(layout, field);
    return;
  }
  if (definitionHooks().markerNotFound) definitionHooks().markerNotFound();
}

}  // namespace

void DefAlgemeneRegelsLees(DefinitionLines& lines) {
  std::string* const placeholders[] = {&FUNKTIE.VADER, &FUNKTIE.MOEDER,   &FUNKTIE.MAN,
                                       &FUNKTIE.VROUW, &FUNKTIE.LEEFTIJD, &FUNKTIE.LETTERS};
  for (int n = 1; n <= kGeneralLineCount + 1; ++n) {
    const auto line = lines.next();
    if (!line) return;
    if (n > kGeneralLineCount || (!line->empty() && line->front() == '\\')) {
      lines.giveBack();
      return;
    }
    const std::string value = base::UPCASE(trim(*line));
    const char first = value.empty() ? '\0' : value.front();
    if (n == 1)
      BESTAND.DATUMFORMAAT = cut(value, 20);
    else if (n == 2)
      BESTAND.KARAKTERMAN = first;
    else if (n == 3)
      BESTAND.KARAKTERVROUW = first;
    else if (n <= 9)
      *placeholders[n - 4] = value;
    else if (value == "LONG")
      BESTAND.LONGPOINTERS = true;
  }
}

int DefSchermRegelsLees(int table, DefinitionLines& lines) {
  TableLayout& layout = layoutOf(table);
  int count = 0;
  while (auto line = lines.next()) {
    if (isSectionHeader(*line)) {
      lines.giveBack();
      break;
    }
    storeScreenLine(layout, ++count, *line);
  }
  if (count == 0) return 0;
  setUpTable(table);
  return table;
}

bool DefVeldRegelsLees(int table, DefinitionLines& lines) {
  const int sign = CURRENT_GENEALOGY.veldNaamIndex.empty() ? 1 : -1;
  TableLayout& layout = layoutOf(table);
  std::int32_t position = 1;
  int number = 0;
  while (auto line = lines.next()) {
    if (isSectionHeader(*line)) {
      lines.giveBack();
      break;
    }
    std::string_view rest = trimRight(*line);
    if (rest.empty()) continue;
    std::string_view items[5];
    for (std::string_view& item : items) {
      const auto comma = rest.find(',');
      item = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    const std::string_view marker = trimRight(items[0]);
    const int code = base::IVAL(trim(items[4]));
    const RoleCode* role = roleOf(code);
    const std::int32_t type = role ? role->type : code;
    const std::int32_t width = base::IVAL(trim(items[2]));
    std::string_view text = trim(items[3]);
    text = text.size() > 2 ? text.substr(1, text.size() - 2) : std::string_view{};

    FieldSpec spec{trim(items[1]), type, width, storedLength(type, width), text, trimLeft(rest)};
    if (type == kMemoLine) spec.screenWidth += 256;
    MenuItemType& field = defineField(table, ++number, sign, spec, position);
    if (role && role->role) BESTAND.*role->role = code >= kFirstRelationRole ? -number : number;

    const int place = marker.size() > 1 ? base::IVAL(marker.substr(1)) : 0;
    if (place >= 1 && place <= kMaxScreenOrderPlace)
      layout.fields[static_cast<std::size_t>(place)].SCHERMVOLGORDE = number;
    if (!marker.empty()) placeByMarker(layout, field, marker);
  }
  if (number == 0) return true;
  // The screen order is compacted: its empty places are dropped.
  std::vector<std::int32_t> order;
  for (std::size_t i = 1; i <= kMaxScreenOrderPlace && i < layout.fields.size(); ++i)
    if (layout.fields[i].SCHERMVOLGORDE != 0) order.push_back(layout.fields[i].SCHERMVOLGORDE);
  for (std::size_t i = 1; i < layout.fields.size(); ++i)
    layout.fields[i].SCHERMVOLGORDE = i <= order.size() ? order[i - 1] : 0;
  return finishTable(table, position);
}

}  // namespace tolbrix::engine::definition
