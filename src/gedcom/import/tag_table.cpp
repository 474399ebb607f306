#include "gedcom/import/tag_table.h"

#include <algorithm>

#include "base/text/letter_case.h"
#include "engine/model.h"
#include "gedcom/text/gedcom_line.h"

namespace tolbrix::gedcom {
namespace {

struct RecordKeyword {
  const char* tag;
  EntryKind kind;
};
constexpr RecordKeyword kRecordKeywords[] = {
    {"HEAD", kHeaderRecord},      {"SUBM", kSubmitterRecord}, {"SUBN", kSubmissionRecord},
    {"INDI", kPersonRecord},      {"FAM", kFamilyRecord},     {"TRLR", kTrailerRecord},
    {"FAMI", kFamilyRecordAlias}, {"EOF", kEndOfFileRecord},
};

struct FamilyLink {
  int table;
  const char* path;
  int field;
};
constexpr FamilyLink kFamilyLinks[] = {
    {engine::kPersons, "INDI FAMC", kChildLink},
    {engine::kPersons, "INDI FAMS", kSpouseLink},
    {engine::kRelations, "FAM CHIL", kChildLink},
};

constexpr std::string_view kDateTail = " DATE";

std::string withoutUnderscores(std::string_view path) {
  std::string plain(path);
  std::erase(plain, '_');
  return plain;
}

// The definition's tag text of a field, upper case: paths separated by "/".
std::string tagText(int table, int field) {
  const engine::MenuItemType& item = engine::fieldsOf(table).at(static_cast<std::size_t>(field));
  const std::string& all = engine::TAGREEKS;
  if (item.TAGLENGTE <= 0 || item.TAGPOSITIE <= 0) return {};
  const auto start = static_cast<std::size_t>(item.TAGPOSITIE - 1);
  if (start >= all.size()) return {};
  return base::UPCASE(std::string_view(all).substr(start, static_cast<std::size_t>(item.TAGLENGTE)));
}

std::vector<std::string> tagPaths(int table, int field) {
  std::vector<std::string> paths;
  const std::string text = tagText(table, field);
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    std::string path = EnkeleSpaties(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

void addTablePaths(int table, TagPathTable& paths, PathList& list) {
  const auto kind = static_cast<std::uint8_t>(table == engine::kPersons ? kPersonField : kRelationField);
  int row = 0;
  for (int field = 1; field <= engine::layoutOf(table).fieldCount; ++field) {
    const bool role = isImportRoleField(table, field);
    if (!role) ++row;
    for (const std::string& path : tagPaths(table, field)) {
      std::vector<std::string> forms{path};
      if (path.size() > kDateTail.size() && path.ends_with(kDateTail)) {
        std::string event = path.substr(0, path.size() - kDateTail.size());
        while (!event.empty() && event.back() == ' ') event.pop_back();
        forms.push_back(std::move(event));
      }
      for (std::string& form : forms) {
        const EntryIndex entry = paths.add(form, field, kind);
        if (!role) list.push_back({std::move(form), row, entry});
      }
    }
  }
  for (const FamilyLink& link : kFamilyLinks)
    if (link.table == table) paths.add(link.path, link.field, kind);
}

}  // namespace

TagPathTable::TagPathTable() {
  for (const RecordKeyword& keyword : kRecordKeywords) add(keyword.tag, 0, keyword.kind);
}

EntryIndex TagPathTable::add(std::string path, int field, std::uint8_t kind) {
  const EntryIndex index = entries_.size();
  byPath_[path].push_back(index);
  entries_.push_back({std::move(path), kind, field, 0, 0});
  return index;
}

std::optional<EntryIndex> TagPathTable::find(std::string_view path) const {
  const auto found = byPath_.find(path);
  if (found == byPath_.end()) return std::nullopt;
  return found->second.front();
}

std::optional<EntryIndex> TagPathTable::firstLinked(std::string_view path) const {
  const auto found = byPath_.find(path);
  if (found == byPath_.end()) return std::nullopt;
  for (const EntryIndex i : found->second)
    if (entries_[i].kind != kUnlinked) return i;
  return found->second.front();
}

std::optional<EntryIndex> TagPathTable::lookup(std::string_view path) const {
  if (const auto entry = firstLinked(path)) return entry;
  if (path.find('_') == std::string_view::npos) return std::nullopt;
  return firstLinked(withoutUnderscores(path));
}

std::optional<EntryIndex> TagPathTable::nextLinked(std::string_view path, EntryIndex after) const {
  const auto found = byPath_.find(path);
  if (found == byPath_.end()) return std::nullopt;
  for (const EntryIndex i : found->second)
    if (i > after && entries_[i].kind != kUnlinked) return i;
  return std::nullopt;
}

std::uint8_t TagPathTable::addPrefixText(std::string text) {
  if (prefixTexts_.size() >= 255) return 0;
  prefixTexts_.push_back(std::move(text));
  return static_cast<std::uint8_t>(prefixTexts_.size());
}

const std::string& TagPathTable::prefixText(std::uint8_t number) const {
  static const std::string kNone;
  return number == 0 || number > prefixTexts_.size() ? kNone : prefixTexts_[number - 1U];
}

DefinitionPaths tagPathsOfDefinition() {
  DefinitionPaths result;
  addTablePaths(engine::kPersons, result.table, result.persons);
  addTablePaths(engine::kRelations, result.table, result.relations);
  return result;
}

bool isImportRoleField(int table, int field) {
  const engine::BestandType& b = engine::BESTAND;
  if (table == engine::kPersons)
    return field == b.VELDPERSOONRECORD || field == b.VELDVADER || field == b.VELDMOEDER ||
           field == b.VELDVOORNAAM || field == b.VELDACHTERNAAM;
  const std::int32_t type = engine::fieldsOf(table).at(static_cast<std::size_t>(field)).VELDTYPE;
  return type == engine::kRecordNumberField || type == engine::kHusbandPointer ||
         type == engine::kWifePointer;
}

std::string firstTagPath(int table, int field) {
  const std::vector<std::string> paths = tagPaths(table, field < 0 ? -field : field);
  return paths.empty() ? std::string{} : paths.front();
}

int remarksField(int table) {
  const std::string wanted = table == engine::kPersons ? "INDI _COMM" : "FAM _COMM";
  for (int field = 1; field <= engine::layoutOf(table).fieldCount; ++field) {
    if (engine::fieldsOf(table).at(static_cast<std::size_t>(field)).VELDTYPE != engine::kMemoLines) continue;
    const std::vector<std::string> paths = tagPaths(table, field);
    if (std::find(paths.begin(), paths.end(), wanted) != paths.end()) return field;
  }
  return 0;
}

std::string_view recordWord(std::string_view path) {
  const std::string_view first = path.substr(0, path.find(' '));
  return first.substr(0, first.find('('));
}

std::string withoutKinds(std::string_view path) {
  std::string plain;
  int depth = 0;
  for (const char c : path) {
    if (c == '(') ++depth;
    if (depth == 0) plain += c;
    if (c == ')' && depth > 0) --depth;
  }
  return plain;
}

bool hasKind(std::string_view path) {
  return path.find('(') != std::string_view::npos;
}

bool tagHasKind(std::string_view tag) {
  return !tag.empty() && tag.back() == ')';
}

}  // namespace tolbrix::gedcom
