// What a backup set's information file TOLBRIX.PBI tells the restore: which genealogy the set
// holds, its description, its shared definition and the preferred list of each table. Every
// name that the restore will turn into a path or a mask is checked here; a name that is not a
// plain file name counts as absent, so a hostile set cannot reach beyond the restore's places.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::backup {

struct ListFile {
  std::string name;  // the list's full place as the backup wrote it; "" for none
  std::string description;
};

struct BackupInformation {
  std::string genealogy;                   // the plain name, no folder and no extension
  std::optional<std::string> description;  // none when the set gives none
  std::string definitionFile;              // full path of the shared definition; "" for none
  std::string definitionDescription;
  std::string definitionInArchive;  // the shared definition's plain name inside the set
  int tables = 0;                   // the table count it gives; 0 for none
  std::vector<ListFile> lists;      // table n at place n - 1
};

// A file name that stays in the folder it is put in: not empty, not "." or "..", without
// wildcards, separators or a drive.
bool isPlainName(std::string_view name);

// The name and extension that a path ends in; "" when that is not a plain name.
std::string plainFileName(std::string_view path);

// Reads the file's text; setName is the genealogy's name when the file names none.
BackupInformation parseBackupInformation(std::string_view text, std::string_view setName);

// PbiLezen: reads the information file and deletes it. Without a file (or with one that cannot
// be read) the set's name stands for the genealogy and nothing else is known.
BackupInformation PbiLezen(std::string_view file, std::string_view setName);

// BeschrijvingLezen: the first line of a description file, which is then deleted.
std::optional<std::string> BeschrijvingLezen(std::string_view file);

}  // namespace tolbrix::backup
