#include <algorithm>

#include "base/text/letter_case.h"
#include "engine/definition/reader_parts.h"
#include "engine/field_names.h"

namespace tolbrix::engine::definition {

namespace {

constexpr std::size_t kNameLength = 20;
constexpr std::size_t kTextLength = 20;
constexpr char kTextEnd[] = "\xFF\xFE";

void growFor(TableLayout& layout, int number) {
  const auto needed = static_cast<std::size_t>(number) + 2;
  if (layout.fields.size() < needed) layout.fields.resize(needed);
}

// The field's text, marked at its end as far as the stored 20 characters allow.
std::string markedText(std::string_view text) {
  if (text.empty()) return {};
  return cut(std::string(text) + kTextEnd, kTextLength);
}

void enterNames(int number, std::string_view names) {
  const std::vector<std::string_view> all = splitAt(names, '/');
  addFieldName(number, base::UPCASE(trimRight(cut(trim(all.front()), kNameLength))));
  for (std::size_t i = 1; i < all.size(); ++i) addFieldName(number, base::UPCASE(trim(all[i])));
}

// Lines below a memo field belong to it while its columns stay blank there; the last screen
// line never does.
int coveredLines(const TableLayout& layout, const MenuItemType& field) {
  int k = 1;
  while (field.SCHERMREGEL + k < layout.screenLineCount) {
    const std::string& line = layout.screenLines[static_cast<std::size_t>(field.SCHERMREGEL + k)];
    const auto start = static_cast<std::size_t>(field.SCHERMKOLOM - 1);
    const std::string_view area =
        start < line.size()
            ? std::string_view(line).substr(start, static_cast<std::size_t>(field.screenWidth()))
            : std::string_view{};
    if (!trimRight(area).empty()) break;
    ++k;
  }
  return k;
}

}  // namespace

MenuItemType& defineField(int table, int number, int sign, const FieldSpec& spec, std::int32_t& position) {
  TableLayout& layout = layoutOf(table);
  growFor(layout, number);
  layout.fieldCount = number;
  MenuItemType& field = layout.fields[static_cast<std::size_t>(number)];
  const std::int32_t screenOrder = field.SCHERMVOLGORDE;  // belongs to the list, not the field
  field = MenuItemType{};
  field.SCHERMVOLGORDE = screenOrder;
  field.RECORDPOSITIE = position;
  field.VELDTYPE = spec.type;
  field.VELDLENGTE = std::max(spec.length, 0);
  field.SCHERMBREEDTE = std::max(spec.screenWidth, 0);
  const std::string_view first = trim(splitAt(spec.names, '/').front());
  field.VELDNAAM = cut(first, kNameLength);
  enterNames(number * sign, spec.names);
  layout.fields[static_cast<std::size_t>(number) + 1].VELDNAAM.clear();

  TabelType& tabel = TABEL[static_cast<std::size_t>(table)];
  if (spec.type == kRecordNumberField) {
    tabel.VELDRECORDNUMMER = number;
    (table == kPersons ? BESTAND.VELDPERSOONRECORD : BESTAND.VELDRELATIERECORD) = number * signOf(table);
  } else if (spec.type == kChangeDate) {
    tabel.VELDWIJZIGDATUM = number;
  }
  // Past the longest record the position stops growing: the table is refused at its end.
  position = std::min(position + field.VELDLENGTE, kMaxRecordLength + 2);
  field.VELDTEKST = markedText(spec.text);
  field.TAGPOSITIE = static_cast<std::int32_t>(TAGREEKS.size()) + 1;
  TAGREEKS += spec.tagPath;
  field.TAGLENGTE = static_cast<std::int32_t>(spec.tagPath.size());
  return field;
}

bool finishTable(int table, std::int32_t position) {
  TableLayout& layout = layoutOf(table);
  const std::int32_t length = position - 1;
  if (length > kMaxRecordLength) return false;
  TABEL[static_cast<std::size_t>(table)].RECORDLENGTE = length;
  growFor(layout, layout.fieldCount);
  layout.fields[static_cast<std::size_t>(layout.fieldCount) + 1].VELDNAAM.clear();
  for (int i = 1; i <= layout.fieldCount; ++i) {
    MenuItemType& field = layout.fields[static_cast<std::size_t>(i)];
    if (field.VELDTYPE != kMemoLines || field.SCHERMREGEL <= 0) continue;
    field.SCHERMBREEDTE = field.screenWidth() | coveredLines(layout, field) << 8;
  }
  return true;
}

}  // namespace tolbrix::engine::definition
