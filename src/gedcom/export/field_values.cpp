#include "gedcom/export/field_values.h"

#include <charconv>

#include "base/text/letter_case.h"
#include "base/text/replace.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "expr/scanner.h"
#include "gedcom/export/export_options.h"
#include "gedcom/export/field_order.h"
#include "gedcom/text/plain_text.h"

namespace tolbrix::gedcom {
namespace {

using engine::BESTAND;
using engine::VeldInhoudGet;

enum ReadFlag : unsigned {
  kPlain = 0,
  kMemoText = engine::kReadMemoText,
  kIgnorePrivacy = engine::kUnmasked
};

constexpr std::string_view kSurnameSeparators = " '`";
constexpr std::string_view kTimeTag = "TIME";

// A date of "!": the event happened on a day not known.
bool isUnknownDay(std::string_view date) {
  return blanksTrimmed(date) == "!";
}

std::string withoutLeadingBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string{} : std::string(text.substr(first));
}

const std::string& fieldName(const FieldValueRules& rules, int table, std::int32_t field) {
  return rules.fields.of(table, field).name;
}

const std::string& plainValue(const FieldValueRules& rules, int table, std::int32_t field) {
  return rules.values.plain(table, field);
}

bool isTimePath(std::string_view path) {
  return path.size() > kTimeTag.size() && path.ends_with(kTimeTag);
}

// The event line of a date holding "!": the event happened, its date is unknown. Nothing when a
// place or another field has already opened the event, which would give an empty CONT line.
void writeEvent(const FieldValueRules& rules, int table, std::int32_t field) {
  if (!isUnknownDay(plainValue(rules, table, field))) return;
  const PendingLine pending = rules.lines.line(rules.fields.of(table, field).event, "Y", kValueAfterNewTag);
  if (pending.continuation) return;
  rules.lines.rawLine(pending.text);
}

void writeName(const FieldValueRules& rules, const TagPath& path) {
  std::string given = withoutLeadingBlanks(VeldInhoudGet(engine::kPersons, BESTAND.VELDVOORNAAM, 5).text);
  std::string surname;
  {
    const engine::ScopedDisplayOptions arranged(
        hasOption(rules.options, kSurnamePrefixBehind) ? engine::kSurnameBeforePrefix : 0);
    surname = withoutLeadingBlanks(VeldInhoudGet(engine::kPersons, BESTAND.VELDACHTERNAAM, 5).text);
  }
  if (!hasOption(rules.options, kNamesAsStored) && !(given.empty() && surname.empty())) {
    given = capitalisedGivenName(given);
    surname = capitalisedSurname(surname, engine::VOORVOEGSEL);
  }
  const std::string value =
      base::TekstVervangKopie(given, "/", " ") + " /" + base::TekstVervangKopie(surname, "/", " ") + "/";
  rules.lines.valueLine(path, value);
}

void writeDate(const FieldValueRules& rules, int table, std::int32_t field, const TagPath& path) {
  const std::string& value = plainValue(rules, table, field);
  if (value.empty() || isUnknownDay(value)) return;
  const PendingLine pending = rules.lines.line(path);
  if (pending.isNote) {
    rules.lines.completeLine(pending, fieldName(rules, table, field), value);
    return;
  }
  const std::optional<std::string> gedcom = rules.date(value);
  // What is no GEDCOM date goes out as a date phrase of the text as it stands.
  rules.lines.completeLine(pending, std::nullopt,
                           gedcom ? *gedcom : "(" + std::string(blanksTrimmed(value)) + ")");
}

void writeText(const FieldValueRules& rules, int table, std::int32_t field, const TagPath& path) {
  const std::string& stored = plainValue(rules, table, field);
  if (stored.empty()) return;
  const bool time = table == engine::kPersons && isTimePath(path.text);
  // Most texts go out as they are stored.
  if (!time && stored.find('@') == std::string::npos) {
    rules.lines.valueLine(path, stored, fieldName(rules, table, field));
    return;
  }
  std::string value = stored;
  if (time) base::TekstVervang(value, ".", ":");
  rules.lines.valueLine(path, doubledAt(value), fieldName(rules, table, field));
}

void writeYesNo(const FieldValueRules& rules, int table, std::int32_t field, const TagPath& path) {
  const std::string& value = plainValue(rules, table, field);
  if (value.empty() || value == " ") return;
  std::string written = value;
  if (value.size() == 1 && value[0] == BESTAND.KARAKTERWAAR) written = "Y";
  if (value.size() == 1 && value[0] == BESTAND.KARAKTERONWAAR) written = "N";
  rules.lines.valueLine(path, written);
}

void writePartner(const FieldValueRules& rules, std::int32_t field, const TagPath& path) {
  const std::int32_t partner = VeldInhoudGet(engine::kRelations, field, kIgnorePrivacy).number;
  if (partner <= 0 || !rules.persons.contains(partner)) return;
  rules.lines.valueLine(path, personId(partner));
}

void writeByType(const FieldValueRules& rules, int table, std::int32_t field, const TagPath& path) {
  const bool person = table == engine::kPersons;
  switch (rules.fields.of(table, field).type) {
    case engine::kRecordNumberField:
    case engine::kInteger16:
    case engine::kInteger32:
    case engine::kSingle:
      if (const std::string& value = plainValue(rules, table, field); !value.empty())
        rules.lines.valueLine(path, value, fieldName(rules, table, field));
      return;
    case engine::kDate:
    case engine::kChangeDate:
      writeDate(rules, table, field, path);
      return;
    case engine::kText:
      writeText(rules, table, field, path);
      return;
    case engine::kMemoLines:
    case engine::kMemoLine:
      rules.lines.longText(path, VeldInhoudGet(table, field, kMemoText).text, fieldName(rules, table, field));
      return;
    case engine::kYesNo:
      if (person) {
        writeYesNo(rules, table, field, path);
      } else if (const std::string& value = plainValue(rules, table, field); !value.empty()) {
        rules.lines.valueLine(path, value, fieldName(rules, table, field));
      }
      return;
    case engine::kHusbandPointer:
    case engine::kWifePointer:
      if (!person) writePartner(rules, field, path);
      return;
    default:
      return;
  }
}

}  // namespace

std::string capitalisedGivenName(std::string_view given) {
  std::string result = base::LOCASE(given);
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (i == 0 || result[i - 1] == ' ' || result[i - 1] == '.')
      result[i] = static_cast<char>(base::upperCase(static_cast<unsigned char>(result[i])));
  }
  return result;
}

std::string capitalisedSurname(std::string_view surname, std::string_view prefixes) {
  std::string result = base::LOCASE(surname);
  std::size_t start = 0;
  const auto capitalise = [&result](std::size_t at) {
    if (at < result.size())
      result[at] = static_cast<char>(base::upperCase(static_cast<unsigned char>(result[at])));
  };
  while (const auto separator = expr::findDelimiter(result, kSurnameSeparators, start)) {
    const std::string word = base::UPCASE(std::string_view(result).substr(start, *separator - start));
    if (word.empty() || prefixes.find(" " + word + " ") == std::string_view::npos) capitalise(start);
    start = *separator + 1;
  }
  capitalise(start);
  return result;
}

std::optional<std::string_view> gedcomSex(std::string_view stored, char male, char female) {
  if (stored.empty()) return std::nullopt;
  if (stored.size() == 1 && stored[0] == male) return "M";
  if (stored.size() == 1 && stored[0] == female) return "F";
  if (stored == "X") return "X";
  return "U";
}

namespace {

std::string crossReference(char kind, std::int32_t number) {
  char text[16] = {'@', kind};
  char* const end = std::to_chars(text + 2, text + sizeof text - 1, number).ptr;
  *end = '@';
  return std::string(text, end + 1);
}

}  // namespace

std::string personId(std::int32_t record) {
  return crossReference('I', record);
}

std::string familyId(std::int32_t family) {
  return crossReference('F', family);
}

void RecordSet::add(std::int32_t record) {
  if (record < 1) return;
  const auto index = static_cast<std::size_t>(record);
  if (members_.size() <= index) members_.resize(index + 1);
  if (members_[index]) return;
  members_[index] = true;
  ++count_;
}

bool RecordSet::contains(std::int32_t record) const {
  if (holdsEveryRecord()) return record > 0 && record <= count_;
  return record > 0 && static_cast<std::size_t>(record) < members_.size() &&
         members_[static_cast<std::size_t>(record)];
}

ExportFields::ExportFields(const ExportLineWriter& lines) {
  const auto fieldsOfTable = [&lines](int table) {
    std::vector<Field> fields;
    const std::vector<engine::MenuItemType>& definitions = engine::fieldsOf(table);
    fields.reserve(definitions.size());
    for (std::size_t n = 0; n < definitions.size(); ++n) {
      const std::string path = exportPath(table, static_cast<std::int32_t>(n));
      fields.push_back({lines.cut(path), lines.cut(std::string_view(path).substr(0, path.size() - 5)),
                        engine::fieldText(definitions[n].VELDNAAM), definitions[n].VELDTYPE});
    }
    return fields;
  };
  persons_ = fieldsOfTable(engine::kPersons);
  relations_ = fieldsOfTable(engine::kRelations);
}

const std::string& BufferedValues::plain(int table, std::int32_t field) {
  std::vector<Slot>& slots = table == engine::kPersons ? persons_ : relations_;
  const auto index = static_cast<std::size_t>(field);
  if (slots.size() <= index) slots.resize(index + 1);
  Slot& slot = slots[index];
  if (slot.generation != generation_) {
    engine::readFieldInto(table, field, slot.value, kPlain);
    slot.generation = generation_;
  }
  return slot.value;
}

const ExportFields::Field& ExportFields::of(int table, std::int32_t field) const {
  return (table == engine::kPersons ? persons_ : relations_).at(static_cast<std::size_t>(field));
}

void writeFieldEntry(const FieldValueRules& rules, int table, std::int32_t entry) {
  const std::int32_t field = fieldOfEntry(entry);
  if (isEventEntry(entry)) {
    writeEvent(rules, table, field);
    return;
  }
  const TagPath& path = rules.fields.of(table, field).path;
  if (path.text.empty()) return;
  if (table == engine::kPersons && field == BESTAND.VELDACHTERNAAM) {
    writeName(rules, path);
  } else if (table == engine::kPersons && field == BESTAND.VELDGESLACHT) {
    const std::string stored = VeldInhoudGet(table, field, kIgnorePrivacy).text;
    if (const auto sex = gedcomSex(stored, BESTAND.KARAKTERMAN, BESTAND.KARAKTERVROUW))
      rules.lines.valueLine(path, *sex);
  } else {
    writeByType(rules, table, field, path);
  }
}

}  // namespace tolbrix::gedcom
