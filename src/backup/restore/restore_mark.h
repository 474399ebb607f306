// The mark of a restore, written before the restore of a set changes anything and rewritten whole
// at each step after which a break leaves something else behind: while the set is unpacked in the
// temp folder, while its files are copied into the target folder under work names, and while
// they take their places. From it the next start undoes a restore that had not yet begun to put
// files in place, finishes one that had, and tells the user which it did.
#pragma once

#include <optional>
#include <string>

#include "backup/job_mark.h"
#include "backup/restore/backup_information.h"
#include "backup/restore/placement.h"
#include "backup/restore/unpacking.h"

namespace tolbrix::backup {

enum class RestoreStep { Unpacking, Copying, Placing };

struct MarkedRestore {
  RestoreStep step = RestoreStep::Unpacking;
  std::string set;  // the backup being restored
  RestorePlaces places;
  Placement placement;
  BackupInformation info;
};

class RestoreMark {
 public:
  RestoreMark();
  // The restore of a set begins; false when its mark cannot be written, and nothing may change.
  [[nodiscard]] bool begin(const std::string& set, const RestorePlaces& places, const std::string& target);
  // What is about to be put in place.
  [[nodiscard]] bool copying(const Placement& placement, const BackupInformation& info);
  [[nodiscard]] bool placing();
  // Something is left for the next start to finish: the mark stays.
  void leave() { mark_.leave(); }
  bool pending() const { return mark_.pending(); }

 private:
  [[nodiscard]] bool write();
  JobMark mark_;
  MarkedRestore job_;
};

struct BrokenOffRestore {
  RestoreStep step = RestoreStep::Unpacking;
  std::string set, genealogy;  // the backup, and the genealogy's path without extension
  bool existed = false;
  bool finished = true;  // false when the next start must try again
};

// What a restore killed before its end left, put right: undone while nothing had taken its place
// yet, else finished. None when no restore was broken off.
std::optional<BrokenOffRestore> takeUpBrokenOffRestore();
// The same restore, found without changing anything, as a read-only start must.
std::optional<BrokenOffRestore> brokenOffRestore();

}  // namespace tolbrix::backup
