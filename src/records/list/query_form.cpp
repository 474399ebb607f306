#include "records/list/query_form.h"

#include <array>

#include "base/io/fatal.h"
#include "base/io/sysinfo.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "records/form/record_form.h"
#include "records/list/list_lines.h"

namespace tolbrix::records {
namespace {

constexpr std::array<std::string_view, 5> kPairOperators = {">=", "<=", "<>", "~!", "=="};
constexpr std::string_view kSingleOperators = "=><~";
constexpr char kQuote = '"';

struct Comparison {
  std::string op;
  std::string value;
};

// The operator that leads a typed text, and the value behind it.
Comparison splitOperator(std::string text) {
  Comparison comparison;
  if (text.size() >= 2) {
    for (const auto pair : kPairOperators) {
      if (text.compare(0, 2, pair) == 0) {
        comparison.op = pair;
        text.erase(0, 2);
        break;
      }
    }
    if (comparison.op.empty() && kSingleOperators.find(text[0]) != std::string_view::npos) {
      comparison.op = text.substr(0, 1);
      text.erase(0, 1);
    }
  }
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  if (!text.empty() && text.front() == kQuote) text.erase(0, 1);
  if (!text.empty() && text.back() == kQuote) text.pop_back();
  comparison.value = text;
  return comparison;
}

std::string quoted(std::string_view text) {
  return std::string(1, kQuote) + std::string(text) + std::string(1, kQuote);
}

// The text by which a related person is described: surname, ", ", given names, " [n]".
std::string relatedPerson(const std::string& tag, const QueryRoles& roles) {
  std::string expression;
  const auto join = [&expression](const std::string& part) {
    if (!expression.empty()) expression += "+";
    expression += part;
  };
  if (!roles.surnameField.empty()) join(tag + roles.surnameField);
  join(quoted(", "));
  if (!roles.givenNamesField.empty()) join(tag + roles.givenNamesField);
  join(quoted(" ["));
  if (!roles.personRecordNumberField.empty()) join("STR$(" + tag + roles.personRecordNumberField + ")");
  join(quoted("]"));
  return expression;
}

const std::string* roleTag(int number, const QueryRoles& roles) {
  if (number == 0) return nullptr;
  if (number == roles.father) return &roles.fatherTag;
  if (number == roles.mother) return &roles.motherTag;
  if (number == roles.husband) return &roles.husbandTag;
  if (number == roles.wife) return &roles.wifeTag;
  return nullptr;
}

bool isNumeric(std::int32_t type) {
  return type == engine::kInteger16 || type == engine::kInteger32 || type == engine::kSingle;
}

}  // namespace

std::string templateCondition(const std::vector<TemplateField>& fields, const QueryRoles& roles) {
  std::string condition;
  for (const auto& field : fields) {
    Comparison comparison = splitOperator(trimmed(field.typed));
    if (comparison.value.empty()) continue;
    std::string name = field.name;
    std::string defaultOperator = "~";
    std::string value = quoted(comparison.value);
    if (field.number != 0 && field.number == roles.recordNumberField) {
      defaultOperator = "=";
      value = comparison.value;
    } else if (const std::string* tag = roleTag(field.number, roles)) {
      if (comparison.value == "?") {
        comparison.op = "=";
        value = "0";
      } else {
        name = relatedPerson(*tag, roles);
      }
    } else if (isNumeric(field.type)) {
      defaultOperator = "=";
      value = comparison.value;
    }
    if (name.empty()) continue;
    if (!condition.empty()) condition += " AND ";
    condition += name + " " + (comparison.op.empty() ? defaultOperator : comparison.op) + " " + value;
  }
  return condition;
}

namespace {

QueryRoles rolesOf(int table) {
  const auto& b = engine::BESTAND;
  const auto nameOf = [](int field) {
    if (field <= 0) return std::string();
    return rightTrimmed(engine::fieldsOf(engine::kPersons).at(static_cast<std::size_t>(field)).VELDNAAM);
  };
  const int personNumberField = engine::TABEL[engine::kPersons].VELDRECORDNUMMER;
  QueryRoles roles;
  roles.father = b.VELDVADER;
  roles.mother = b.VELDMOEDER;
  roles.husband = b.VELDMAN;
  roles.wife = b.VELDVROUW;
  roles.recordNumberField = engine::TABEL[static_cast<std::size_t>(table)].VELDRECORDNUMMER;
  roles.surnameField = nameOf(b.VELDACHTERNAAM);
  roles.givenNamesField = nameOf(b.VELDVOORNAAM);
  roles.personRecordNumberField = nameOf(personNumberField);
  roles.fatherTag = engine::FUNKTIE.VADER;
  roles.motherTag = engine::FUNKTIE.MOEDER;
  roles.husbandTag = engine::FUNKTIE.MAN;
  roles.wifeTag = engine::FUNKTIE.VROUW;
  return roles;
}

// The typed texts of the fields on the form, read back from the filled screen lines.
std::vector<TemplateField> filledTemplate(int table) {
  const engine::TableLayout& layout = engine::layoutOf(table);
  const int sign = table == engine::kRelations ? -1 : 1;
  std::vector<TemplateField> fields;
  for (int i = 1; i <= layout.fieldCount; ++i) {
    const engine::MenuItemType& item = layout.fields.at(static_cast<std::size_t>(i));
    if (item.SCHERMREGEL <= 0 || item.SCHERMREGEL > layout.screenLineCount) continue;
    const std::string& line = layout.screenLines.at(static_cast<std::size_t>(item.SCHERMREGEL));
    const auto from = static_cast<std::size_t>(std::max(item.SCHERMKOLOM - 1, 0));
    const std::string typed =
        from < line.size() ? line.substr(from, static_cast<std::size_t>(item.screenWidth())) : "";
    fields.push_back({rightTrimmed(item.VELDNAAM), item.VELDTYPE, sign * i, typed});
  }
  return fields;
}

}  // namespace

void ZoekFormulier(int table, std::string_view title, std::int32_t& flags, base::Key& keys,
                   std::string& condition) {
  if (table != engine::BESTAND.TABELPERSONEN && table != engine::BESTAND.TABELHUWELIJKEN)
    base::fatal("ZoekFormulier", "Tabel", std::to_string(table));
  condition.clear();
  const engine::ScopedGlobal<std::int32_t> noHiddenLines(base::SYSINFO.BEPERKTEKAART, 0);
  const FormResult filled = RecordFormulier({table, 1, flags, std::string(title), 1});
  keys = filled.key;
  flags = filled.flags;
  if (flags > 0) condition = templateCondition(filledTemplate(table), rolesOf(table));
}

}  // namespace tolbrix::records
