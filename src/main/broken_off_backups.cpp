#include "main/broken_off_backups.h"

#include <string>
#include <vector>

#include "backup/backup_mark.h"
#include "backup/restore/restore_mark.h"
#include "base/io/texts.h"
#include "base/ui/messages.h"
#include "engine/program_state.h"
#include "main/genealogy_opening.h"
#include "texts/tolbrix.h"

namespace tolbrix::main {
namespace {

using backup::BackupStep;
using backup::RestoreStep;

std::string text(int number) {
  return base::ProgTekst(number);
}

void show(std::vector<std::string> lines) {
  lines.insert(lines.end(), {{}, text(txt::kStartupPressAKey)});
  (void)base::showMessage(lines, base::kMessageBeep | base::kMessageCentred);
}

void addCounts(std::vector<std::string>& lines, const std::string& genealogy) {
  if (const auto counts = rebuiltRecordCounts(genealogy)) lines.push_back("  " + *counts);
}

std::vector<std::string> restoreHeading(const backup::BrokenOffRestore& restore) {
  return {text(txt::kRestoreBrokenOff), text(txt::kRestoreFromBackup) + " " + restore.set,
          text(txt::kRestoreIntoGenealogy) + " " + restore.genealogy};
}

void tell(const backup::BrokenOffRestore& restore) {
  std::vector<std::string> lines = restoreHeading(restore);
  if (restore.step == RestoreStep::Unpacking) {
    lines.push_back(text(txt::kRestoreNothingChanged));
  } else if (restore.step == RestoreStep::Copying) {
    lines.push_back(text(restore.existed ? txt::kRestoreUndoneAsBefore : txt::kRestoreUndoneNoGenealogy));
    if (restore.existed) addCounts(lines, restore.genealogy);
  } else if (!restore.finished) {
    lines.push_back(text(txt::kRestoreNotYetFinished));
  } else {
    lines.push_back(text(txt::kRestoreFinished));
    addCounts(lines, restore.genealogy);
  }
  if (restore.step != RestoreStep::Placing) lines.push_back(text(txt::kRestoreAgain));
  show(lines);
}

void tell(const backup::BrokenOffBackup& backup) {
  std::vector<std::string> lines = {text(txt::kBackupBrokenOff),
                                    text(txt::kRestoreIntoGenealogy) + " " + backup.genealogy};
  if (backup.finished) {
    lines.insert(lines.end(), {text(txt::kBackupFinished), "  " + backup.archive});
    return show(lines);
  }
  if (backup.step == BackupStep::Packing) {
    lines.push_back(text(txt::kBackupNothingWritten));
  } else if (backup.step == BackupStep::Volumes) {
    lines.push_back(text(txt::kBackupVolumesUnfinished));
  } else if (!backup.cutCopy.empty()) {
    lines.insert(lines.end(), {text(txt::kBackupCutCopyRemoved), "  " + backup.cutCopy});
  }
  if (backup.step != BackupStep::Packing) {
    lines.push_back(text(backup.kept.empty() ? txt::kBackupNoneBefore : txt::kBackupKeptFromBefore));
    for (const std::string& kept : backup.kept) lines.push_back("  " + kept);
  }
  lines.push_back(text(txt::kBackupAgain));
  show(lines);
}

// A read-only start changes nothing: it names the job and says that the next start puts it right.
void tellLeftAsItIs(std::vector<std::string> lines) {
  lines.insert(lines.end(), {text(txt::kUnfinishedLeftAsItIs), text(txt::kUnfinishedPutInOrderLater)});
  show(lines);
}

}  // namespace

void takeUpBrokenOffBackups() {
  if ((engine::PROGRAMMASTATUS & engine::kGenealogiesReadOnly) != 0) {
    if (const auto restore = backup::brokenOffRestore()) tellLeftAsItIs(restoreHeading(*restore));
    if (const auto backup = backup::brokenOffBackup())
      tellLeftAsItIs(
          {text(txt::kBackupBrokenOff), text(txt::kRestoreIntoGenealogy) + " " + backup->genealogy});
    return;
  }
  if (const auto restore = backup::takeUpBrokenOffRestore()) tell(*restore);
  if (const auto backup = backup::takeUpBrokenOffBackup()) tell(*backup);
}

}  // namespace tolbrix::main
