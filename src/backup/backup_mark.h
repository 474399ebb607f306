// The mark of a backup, written before the backup of a genealogy makes its first file and
// rewritten whole at each step after which a break leaves something else behind: while the set
// is gathered and packed in the temp folder, while the archive is copied to the target, and while
// the new archive takes the old one's place. From it the next start removes what a broken-off
// backup left, or finishes a backup whose new archive was whole, and tells the user which.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backup/archiver_handover.h"
#include "backup/job_mark.h"

namespace tolbrix::backup {

enum class BackupStep { Packing, Writing, Volumes, Placing };

struct MarkedBackup {
  BackupStep step = BackupStep::Packing;
  std::string genealogy;  // path without extension
  WorkFiles work;
  std::string targetStem;   // the target folder and the genealogy's file name
  std::string extension;    // the archive's, with its point
  std::int64_t length = 0;  // of the packed archive
};

class BackupMark {
 public:
  BackupMark();
  [[nodiscard]] bool begin(const std::string& genealogy, const WorkFiles& work);
  // The archive is packed whole and goes to the target.
  [[nodiscard]] bool writing(const std::string& targetStem, const std::string& extension,
                             std::int64_t length);
  // What the writer has decided; a mark that cannot be written then leaves the one before.
  void step(BackupStep step);
  bool pending() const { return mark_.pending(); }

 private:
  [[nodiscard]] bool write();
  JobMark mark_;
  MarkedBackup job_;
};

struct BrokenOffBackup {
  BackupStep step = BackupStep::Packing;
  std::string genealogy, archive;  // the genealogy, and the archive on the target
  bool finished = false;           // the new archive is whole in its place and the genealogy stamped
  std::string cutCopy;             // the unfinished copy that was removed from the target, if any
  std::vector<std::string> kept;   // the whole backups that the target holds from before
};

std::optional<BrokenOffBackup> takeUpBrokenOffBackup();
std::optional<BrokenOffBackup> brokenOffBackup();

}  // namespace tolbrix::backup
