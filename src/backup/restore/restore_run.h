// BackupTerugzetten: restoring genealogies from backup sets. The sets are looked for where the
// job says, chosen in a list with a target folder, and each in turn is copied or joined into the
// temp folder, unpacked by the archiver and put in place; a genealogy that exists already is
// replaced only when the user agrees. One set restored whole may become the current genealogy.
#pragma once

#include <cstdint>

namespace tolbrix::backup {

// The restore jobs, by CHAINSTATUS: where the sets are looked for.
enum RestoreJob : std::int32_t {
  kJobRestoreFromFolder = 5,        // a drive or folder the user chooses
  kJobRestoreFromInstallation = 6,  // an older installation on the installation drive
  kJobRestoreWorkCopies = 7,        // the work copies TQGG\WRKBLD00 to 99 on that drive
  kJobRestoreOneSet = 8,            // a chosen folder, one set picked from a short list
};

void BackupTerugzetten();

}  // namespace tolbrix::backup
