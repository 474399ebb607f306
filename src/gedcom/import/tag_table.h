// What each GEDCOM tag path means for the genealogy being filled: the record keywords, the paths
// of the definition's fields, the family links, and the paths that the survey finds in the file.
// Every pass of an import looks its lines up here; the field linking changes the entries in
// place. Beside the table, the two lists of paths that the user can link to a field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolbrix::gedcom {

// What an entry stands for. The survey adds the found kinds; the linking marks unlinked paths.
enum EntryKind : std::uint8_t {
  kPersonField = 1,
  kRelationField = 2,
  kHeaderRecord = 3,
  kSubmitterRecord = 4,
  kSubmissionRecord = 5,
  kPersonRecord = 6,
  kFamilyRecord = 7,
  kTrailerRecord = 8,
  kFamilyRecordAlias = 9,  // FAMI
  kEndOfFileRecord = 10,
  kFoundInFile = 128,  // added to a table's kind for a path that the definition does not know
  kUnlinked = 128,     // the whole kind of a path that is not to be loaded
  kFoundPersonPath = kFoundInFile + kPersonField,
  kFoundRelationPath = kFoundInFile + kRelationField,
  kFoundOtherPath = 144,  // a path of a NOTE, SOUR, OBJE, REPO ... record
};

// Field numbers of the family-link paths, which no field of the definition carries.
constexpr int kChildLink = 255;   // FAM CHIL, and INDI FAMC on the person side
constexpr int kSpouseLink = 254;  // INDI FAMS
constexpr int kHighestField = 250;

// Bits of an entry's usage, set by the survey.
enum PathUsage : std::uint8_t { kMetWithValue = 1, kMetWithPointer = 2 };

struct TagEntry {
  std::string path;  // upper case, tags joined by single blanks
  std::uint8_t kind = 0;
  int field = 0;
  std::uint8_t usage = 0;
  std::uint8_t prefix = 0;  // index into the link texts, 0 for none
};

using EntryIndex = std::size_t;

class TagPathTable {
 public:
  // The eight record keywords, and nothing else.
  TagPathTable();

  EntryIndex add(std::string path, int field, std::uint8_t kind);
  TagEntry& operator[](EntryIndex i) { return entries_[i]; }
  const TagEntry& operator[](EntryIndex i) const { return entries_[i]; }
  std::size_t size() const { return entries_.size(); }

  // The first entry of exactly that path.
  std::optional<EntryIndex> find(std::string_view path) const;
  // The entry that a line with that path belongs to: the path as it stands, else without its
  // "_" (a user tag such as _UID counts for UID). Among entries of one path the first linked one
  // answers, so that an unlinked entry never hides a linked one; all unlinked gives the first.
  std::optional<EntryIndex> lookup(std::string_view path) const;
  // The next linked entry of that path after entry `after`, for a field that is already taken.
  std::optional<EntryIndex> nextLinked(std::string_view path, EntryIndex after) const;

  // The link texts that prefix values; an entry's prefix number is the index from 1.
  std::uint8_t addPrefixText(std::string text);
  const std::string& prefixText(std::uint8_t number) const;

 private:
  std::optional<EntryIndex> firstLinked(std::string_view path) const;

  std::vector<TagEntry> entries_;
  // Looked up by a view of the path, so that a lookup never copies it.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, std::vector<EntryIndex>, PathHash, std::equal_to<>> byPath_;
  std::vector<std::string> prefixTexts_;
};

// One row of a linking list: a path and the field row that it is linked to.
struct PathRow {
  std::string path;
  std::optional<int> fieldRow;  // the running number of the field among the listed fields
  EntryIndex entry = 0;
};
using PathList = std::vector<PathRow>;

struct DefinitionPaths {
  TagPathTable table;
  PathList persons;
  PathList relations;
};

// The table and the lists of the open genealogy's definition: each field's paths, a DATE path
// also as its event, then each table's family links.
DefinitionPaths tagPathsOfDefinition();

// The fields that the import fills by its own rules and that no tag path can be linked to:
// the record number, the parents and the names of a person; the record number and the partners
// of a relation.
bool isImportRoleField(int table, int field);

// The first tag path that the definition gives field `field` of the table, cleaned.
std::string firstTagPath(int table, int field);

// The table's remarks field: its first memo field kept in lines with the path "INDI _COMM" or
// "FAM _COMM"; 0 when it has none.
int remarksField(int table);

// The record word of a path: its first tag, cut before a "(".
std::string_view recordWord(std::string_view path);

// The path without the kinds in parentheses that a merged TYPE line gave its tags:
// "INDI BIRT(NORMAL) DATE" gives "INDI BIRT DATE", and a kind that holds parentheses of its own,
// "BURI(ASSUMED_(FROM_THE_BOOK))", goes whole.
std::string withoutKinds(std::string_view path);
// Whether a tag of the path carries such a kind.
bool hasKind(std::string_view path);
// The same for one tag, whose kind always closes it: asked of every line, so it looks no further.
bool tagHasKind(std::string_view tag);

}  // namespace tolbrix::gedcom
