// Putting an unpacked genealogy in place: its old files go when the user agreed to replace them,
// its files are copied from the unpack folder into the target folder, and the genealogy, its
// shared definition and its preferred lists are registered in their catalogues. Nothing old is
// deleted unless the unpack folder holds the genealogy, and a failed copy leaves it unregistered
// and unstamped, so a bad set never passes for a good restore.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backup/restore/backup_information.h"

namespace tolbrix::backup {

struct Placement {
  std::string target;              // ends in "\" or ":"
  std::string unpacked;            // the unpack folder, ending in "\"
  std::string archiveCopy;         // the archive being restored, never deleted
  bool replace = false;            // the user agreed to replace the genealogy in the target
  bool existed = false;            // files of the genealogy's name lay in the target before
  std::vector<std::string> files;  // the genealogy's own files in the unpack folder, to be put in place
};

struct PlacementResult {
  bool nothingUnpacked = false;     // the unpack folder held no file of the genealogy
  bool markUnwritten = false;       // the restore's mark could not be written: nothing changed
  bool notCatalogued = false;       // in place, but its catalogue entry could not be written
  std::vector<std::string> failed;  // the files that could not be copied into the target
  std::string openElsewhere;        // the target's file that another program holds: nothing changed
  bool restored() const {
    return !nothingUnpacked && !markUnwritten && failed.empty() && openElsewhere.empty();
  }
};

class RestoreMark;

// The files of the genealogy in a folder, without ".LZH", ".BAK" and ".DE!".
std::vector<std::string> genealogyFiles(std::string_view folder, std::string_view genealogy);

// The files of the genealogy's name in a folder that a replacing restore puts new ones in the
// place of, or deletes: all but an archive and its older copy.
std::vector<std::string> filesReplaced(std::string_view folder, std::string_view genealogy);

// The place of a preferred list: its own when it lies inside RUNPATH and not beside genealogies,
// else RUNPATH + "OUTPUT\".
std::string listPlace(std::string_view stored);

// The files are copied into the target under work names first and take their places only when
// all are there; the mark says which of the two is under way, so that the next start can undo the
// first or finish the second.
[[nodiscard]] PlacementResult putInPlace(const Placement& placement, BackupInformation& info,
                                         RestoreMark& mark);

// The work name under which a file of the genealogy is copied into the target before it takes its place.
std::string stagedFileName(const Placement& placement, std::string_view genealogy, std::string_view name);

// What a restore stopped while it copied left in the target: its files under work names go.
void removeStagedFiles(const Placement& placement);

// The rest of a placement that was stopped while its files took their places: the remaining ones
// take theirs, the old ones set aside go, and the genealogy is registered and stamped. False when
// that could not be done whole, so that it must be tried again.
[[nodiscard]] bool finishPlacement(const Placement& placement, const BackupInformation& info);

// DefOmschrijvingGet: the shared definition that a genealogy's ".DEF" refers to; "" for none.
std::string definitionReference(std::string_view definitionFile);

}  // namespace tolbrix::backup
