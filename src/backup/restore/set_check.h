// Whether an unpacked backup set may take the place of what lies in the target folder: it must
// hold every file that its genealogy's definition names, whole, with as many tables as its
// information file says; and it may never replace or delete a file of the installation itself.
// Nothing here changes a file; the restore acts on the verdict.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backup/restore/backup_information.h"

namespace tolbrix::backup {

struct SetContents {
  bool definitionRead = false;     // the genealogy's definition came out of the set readable
  int tables = 0;                  // the number of tables it declares
  std::vector<std::string> files;  // the genealogy's own files that it names, plain names
};

// Reads the genealogy's definition from the unpack folder (or the shared definition that it
// refers to, from the set or else from the installation) and lists its definition, table,
// index and memo files. Leaves the definition in the model: the caller has closed all tables.
SetContents genealogyContents(std::string_view unpacked, const BackupInformation& info);

// The files of the genealogy that are not in the unpack folder: the archiver leaves out any
// member that it could not unpack whole.
std::vector<std::string> missingFiles(std::string_view unpacked, const BackupInformation& info,
                                      const SetContents& contents);

// Whether the information file's table count, when it gives one, is the definition's.
bool tableCountFits(const BackupInformation& info, const SetContents& contents);

// The files of the genealogy's name in the target that belong to the installation: in the home,
// the program folder or any folder below it but those of genealogies (DATA), its programs,
// texts, catalogues and settings, and every file there that is not part of a genealogy of that
// name.
std::vector<std::string> installationFilesOfName(std::string_view target, std::string_view genealogy);

// The shared files that the set would put into the installation's folders beside its genealogy
// and that are not a definition (".DEF") or a preferred list (".LST"): a set may bring no other.
std::vector<std::string> foreignSharedFiles(std::string_view unpacked, const BackupInformation& info);

// Whether a restore may put a genealogy into the folder: a DATA folder, the folder of the open
// genealogy or of one in the catalogue of genealogies, or, outside the installation and not the
// root of a drive, a folder that is empty or holds a genealogy already.
bool meantForGenealogies(std::string_view folder);

// Whether a genealogy lies or may lie in the folder, so that no list of a restore belongs there.
bool besideGenealogies(std::string_view folder);

// The names that another of them equals, capitals aside, as they are written. Which of two
// such files a genealogy should read cannot be told, so a set that holds them is not restored.
std::vector<std::string> caseTwins(std::vector<std::string> names);

// Whether a file of the set is the genealogy's own: a file that its definition names, its
// index-information and sort files, its documents, info lines and list, its description file,
// and the reports that the program writes beside it. No other file is restored.
bool isOwnFile(std::string_view name, std::string_view genealogy, const SetContents& contents);

// Plain names joined with ", " into lines of at most `width` characters.
std::vector<std::string> nameLines(const std::vector<std::string>& names, std::size_t width);

}  // namespace tolbrix::backup
