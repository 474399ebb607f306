// Making backups: the genealogies to back up are chosen, each one's set is gathered in the
// staging folder, packed by the archiver and written to the target, and the genealogy's
// definition file is stamped. The same run at leaving offers the genealogies that changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ui/key.h"

namespace tolbrix::backup {

// The jobs of BackupMaken, by CHAINSTATUS.
enum BackupJob : std::int32_t {
  kJobChangedAtLeaving = 1,
  kJobFromList = 2,
  kJobCurrent = 3,
  kJobOneAtATime = 4,
  kJobSearchFilesFromList = 9,
  kJobSearchFilesCurrent = 10,
};

// True when the genealogy (path without extension) changed since its last backup: a data or
// memo file is newer than its definition file, or the definition file is not yet in the past.
bool BackupNodig(std::string_view genealogy);

// Runs the job in CHAINSTATUS; answerKey is left holding the key that closed the last question.
void BackupMaken(base::Key& answerKey);

}  // namespace tolbrix::backup
