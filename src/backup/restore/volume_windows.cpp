#include "backup/restore/volume_windows.h"

#include "backup/archive_writer.h"
#include "backup/file_utilities.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "texts/tqbackup.h"
#include "texts/tqrun.h"

namespace tolbrix::backup {
namespace {

constexpr int kQuestionEditFlags = base::kEditCapitals | base::kEditPadded | base::kEditInverse;

std::string text(int number) {
  return base::ProgTekst(number);
}

}  // namespace

bool VolumeWindows::insertVolume(int volume, std::string_view folder) {
  joinedVolumes_ = volume - 1;
  const base::Key key = base::showMessage({text(txt::kInsertRestoreVolume) + std::to_string(volume) +
                                               text(txt::kInsertRestoreVolumeInto) + std::string(folder),
                                           text(txt::kPressAKey)},
                                          base::kMessageBeep);
  return !base::isChar(key, base::kEsc);
}

bool VolumeWindows::retry(int state, std::string_view file) {
  std::string first;
  switch (state) {
    case kDriveNotReady:
      first = text(txt::kDriveNotReady) + target_;
      break;
    case kInformationMissing:
    case kPieceMissing:
      first = std::string(file) + text(txt::kFileMissing);
      break;
    case kForeignPiece:
      first = text(txt::kForeignVolume);
      break;
    default: {
      first = text(txt::kCopyFailed);
      if (base::debugFlag(base::kDebugExchange)) first += " [FoutNr = " + std::to_string(state) + "]";
      return askLetter({first, text(txt::kCopyRetryQuestion)}, false, kQuestionBeeps, kQuestionEditFlags) ==
             Reply::Yes;
    }
  }
  return !base::isChar(base::showMessage({first, text(txt::kPressAKey)}, base::kMessageBeep), base::kEsc);
}

void VolumeWindows::progress(std::int64_t done, std::int64_t total) {
  joined_ = done;
  total_ = total;
  showProgressBar(11, txt::kJoiningPieces, done, total);
}

}  // namespace tolbrix::backup
