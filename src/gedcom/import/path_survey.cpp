#include "gedcom/import/path_survey.h"

#include <algorithm>

#include "engine/model.h"
#include "gedcom/import/line_reading.h"
#include "gedcom/import/tag_path_walk.h"

namespace tolbrix::gedcom {
namespace {

bool isFieldKind(std::uint8_t kind) {
  return kind == kPersonField || kind == kRelationField || kind == kFoundPersonPath ||
         kind == kFoundRelationPath;
}

// Passes over the lines of a record that the survey does not look into, up to the next level-0 line.
void skipRecord(InputLines& input, const SourceProgram& source, ImportObserver& observer,
                LookedLine& looked) {
  while (!input.atEnd()) {
    const std::size_t start = input.position();
    lookAtLine(input, source, observer, looked);
    if (looked.parts.level == 0) {
      input.seek(start);
      return;
    }
  }
}

// A found path of a kind that the definition does not tell apart starts linked to the field of
// the same path without kinds: a birth whose TYPE says "Normal" is still a birth, and its date
// fills the birth date unless the user links it elsewhere.
void startAsPlainPath(const TagPathTable& table, const PathList& list, PathRow& row, TagEntry& entry) {
  if (row.path.find('(') == std::string::npos) return;
  const std::optional<EntryIndex> plain = table.lookup(withoutKinds(row.path));
  if (!plain || !isFieldKind(table[*plain].kind)) return;
  const int field = table[*plain].field;
  if (field <= 0 || field > kHighestField) return;
  const auto linked = std::find_if(list.begin(), list.end(),
                                   [&](const PathRow& r) { return r.entry == *plain && r.fieldRow; });
  if (linked == list.end()) return;
  row.fieldRow = linked->fieldRow;
  entry.field = field;
}

// A found path of a kind whose path without kinds fills a field that the import itself fills,
// such as a NAME whose TYPE says "birth", fills that field too: the name is kept whatever its kind.
// Like its plain path it is no choice of the linking.
bool takesRoleField(const TagPathTable& table, const std::string& path, int tableNumber, TagEntry& entry) {
  if (path.find('(') == std::string::npos) return false;
  const std::optional<EntryIndex> plain = table.lookup(withoutKinds(path));
  if (!plain || (table[*plain].kind != kPersonField && table[*plain].kind != kRelationField)) return false;
  const int field = table[*plain].field;
  if (field <= 0 || field > kHighestField || !isImportRoleField(tableNumber, field)) return false;
  entry.field = table[*plain].field;
  return true;
}

void addFoundPath(const std::string& path, const LineParts& line, DefinitionPaths& paths,
                  SurveyResult& result) {
  const std::string_view word = recordWord(path);
  const bool person = word == "INDI";
  const bool relation = word == "FAM" || word == "FAMI";
  const auto kind = static_cast<std::uint8_t>(person     ? kFoundPersonPath
                                              : relation ? kFoundRelationPath
                                                         : kFoundOtherPath);
  const EntryIndex entry = paths.table.add(path, 0, kind);
  paths.table[entry].usage = line.pointer ? kMetWithPointer : kMetWithValue;
  if (!person && !relation) return;
  if (takesRoleField(paths.table, path, person ? engine::kPersons : engine::kRelations, paths.table[entry]))
    return;
  PathList& list = person ? paths.persons : paths.relations;
  PathRow row{path, std::nullopt, entry};
  startAsPlainPath(paths.table, list, row, paths.table[entry]);
  list.push_back(std::move(row));
  result.newPaths = true;
}

std::vector<std::string_view> tagsOf(std::string_view path) {
  std::vector<std::string_view> tags;
  while (!path.empty()) {
    const auto blank = path.find(' ');
    tags.push_back(path.substr(0, blank));
    path = blank == std::string_view::npos ? std::string_view{} : path.substr(blank + 1);
  }
  return tags;
}

// A pointer tag that already led somewhere earlier in the path: records that point at each other
// would otherwise make the paths grow without end.
bool expandedEarlier(const std::vector<std::string_view>& tags) {
  return tags.size() > 2 && std::find(tags.begin() + 1, tags.end() - 1, tags.back()) != tags.end() - 1;
}

void addPointedPaths(TagPathTable& table, PathList& list, std::size_t row) {
  const std::optional<EntryIndex> own = table.find(list[row].path);
  if (!own) return;
  const TagEntry pointing = table[*own];
  if ((pointing.usage & kMetWithPointer) == 0) return;
  const std::string rowPath = list[row].path;
  const std::vector<std::string_view> tags = tagsOf(rowPath);
  if (tags.size() < 2 || expandedEarlier(tags)) return;
  const std::string lead = std::string(tags.back()) + " ";
  const std::size_t known = table.size();
  for (EntryIndex i = 0; i < known; ++i) {
    const std::string& path = table[i].path;
    if (!path.starts_with(lead)) continue;
    const std::string rest = path.substr(lead.size());
    if (rest.empty() || rest == tags.back()) continue;
    const std::string added = rowPath + " " + rest;
    if (const auto existing = table.find(added)) {
      table[*existing].usage |= kMetWithValue;
      continue;
    }
    const std::uint8_t usage = table[i].usage | kMetWithValue;
    const EntryIndex entry = table.add(added, 0, static_cast<std::uint8_t>(pointing.kind | kFoundInFile));
    table[entry].usage = usage;
    PathRow addedRow{added, std::nullopt, entry};
    startAsPlainPath(table, list, addedRow, table[entry]);
    list.push_back(std::move(addedRow));
  }
}

}  // namespace

SurveyResult surveyPaths(InputLines& input, const SourceProgram& source, DefinitionPaths& paths,
                         ImportObserver& observer) {
  SurveyResult result;
  TagPathWalk walk(paths.table);
  LookedLine looked;
  input.seek(0);
  while (!input.atEnd()) {
    if (observer.stopRequested()) return {SurveyOutcome::Stopped, result.newPaths};
    lookAtLine(input, source, observer, looked);
    LineParts& line = looked.parts;
    walk.move(line.level, looked.tag);
    if (line.level == 0 && line.splits()) observer.progress(looked.position, input.size(), 0);
    if (!line.splits() || walk.empty()) continue;
    if (const auto found = walk.entry()) {
      TagEntry& entry = paths.table[*found];
      if (!line.value.empty() && !line.pointer) entry.usage |= kMetWithValue;
      if (isFieldKind(entry.kind) && entry.field <= kHighestField && line.pointer)
        entry.usage |= kMetWithPointer;
      if (entry.kind >= kHeaderRecord && entry.kind <= kSubmissionRecord)
        skipRecord(input, source, observer, looked);
      if (entry.kind == kTrailerRecord || entry.kind == kEndOfFileRecord) break;
      continue;
    }
    if (line.value.find_first_not_of(' ') == std::string_view::npos) continue;
    addFoundPath(walk.path(), line, paths, result);
    walk.forgetEntries();
  }
  observer.progress(input.size(), input.size(), 0);
  return result;
}

void completePathList(TagPathTable& table, PathList& list) {
  for (std::size_t row = 0; row < list.size(); ++row) addPointedPaths(table, list, row);
  std::erase_if(list, [&](const PathRow& row) {
    const std::optional<EntryIndex> own = table.find(row.path);
    return !own || (table[*own].usage & kMetWithValue) == 0;
  });
}

}  // namespace tolbrix::gedcom
