#include "backup/archive_writer.h"

#include <algorithm>
#include <cerrno>
#include <initializer_list>

#include "backup/backup_target.h"
#include "backup/file_utilities.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/service_routines.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/crc.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/model.h"
#include "expr/eval/evaluation.h"
#include "platform/files/folder.h"
#include "texts/tqbackup.h"
#include "texts/tqrun.h"

namespace tolbrix::backup {
namespace {

// Large blocks keep a copy fast; the keyboard is looked at once a block.
constexpr std::int64_t kCopyBlock = 256 * 1024;
constexpr std::uint64_t kSmallestCluster = 512;
constexpr int kBarTextColumn = 7, kBarLastColumn = 74;
constexpr int kWriteBarRow = 12, kCheckBarRow = 13, kAppendBarRow = 11;
constexpr int kRetryEditFlags = base::kEditCapitals | base::kEditPadded | base::kEditInverse;
constexpr std::string_view kInformationExtension = ".PB", kOlderInformationExtension = ".BK";
constexpr std::string_view kOlderCopyExtension = ".BAK";
// The files a set leaves on its target. The archive's extension is the module's text, ".LZH" in
// every language; it is named here since other modules ask without the module's texts loaded.
constexpr std::string_view kSetKinds[] = {".LZH", kOlderCopyExtension, kInformationExtension,
                                          kOlderInformationExtension};

int errorNumber(const platform::Error& error) {
  return error.code != 0 ? error.code : EIO;
}

std::uint64_t usableCluster(std::uint64_t cluster) {
  return std::max(cluster, kSmallestCluster);
}

bool anyFileMatches(std::string_view folder, std::initializer_list<std::string_view> masks) {
  for (std::string_view mask : masks) {
    auto listed = platform::listFolder(std::string(folder) + std::string(mask));
    if (listed && !listed->empty()) return true;
  }
  return false;
}

// Deletes a file when it is there; the error number when that fails, else 0.
int deleteIfPresent(const std::string& name) {
  return base::BestandBestaat(name) ? base::WissenBestand(name) : 0;
}

// Turns the current file into the older one: the older one goes, the current takes its name.
int moveAside(const std::string& current, const std::string& older) {
  if (!base::BestandBestaat(current)) return 0;
  if (const int deleted = deleteIfPresent(older); deleted != 0) return deleted;
  return base::BestandHernoem(current, older) ? 0 : kStatusUnreachable;
}

// One run of the archive writer over the volumes of a target.
class ArchiveWriter {
 public:
  ArchiveWriter(std::string_view archive, std::string_view name, std::string_view extension,
                std::string_view description, const std::function<void(WriteStep)>& step)
      : step_(step),
        target_(backupTarget()),
        archive_(archive),
        stem_(target_.folder + std::string(name)),
        extension_(extension),
        description_(description),
        keepOlder_(base::optionSet(base::kOptionBackupArchive)) {}

  WriteOutcome run() {
    archiveLength_ = archiveLength();
    bool retry = false;
    for (int volume = 1;;) {
      if (volume > kMostVolumes) {
        (void)base::showMessage(
            {base::ProgTekst(txt::kNotEnoughRoom) + target_.folder, base::ProgTekst(txt::kPressAKey)});
        return {false, kStatusNoRoom};
      }
      if (!volumeInserted(volume, retry)) return {false, kStatusOk};
      retry = false;
      copyMade_.clear();
      copyGood_ = false;
      const int status = writeVolume(volume);
      if (status == kStatusOk && copyGood_) {
        ++volume;
        if (remaining_ <= 0) return {true, kStatusOk};
        continue;
      }
      if (!copyMade_.empty()) (void)base::WissenBestand(copyMade_);  // a broken copy never stays
      if (status == kStatusStopped || !retryAfter(status)) return {false, status};
      retry = true;
    }
  }

 private:
  std::int64_t archiveLength() const {
    const base::FileNumberGuard file(base::OpenenBestand(archive_, "B", "R", "W"));
    return file ? static_cast<std::int64_t>(base::fileLength(file.get())) : 0;
  }

  std::string named(std::string_view extension) const { return stem_ + std::string(extension); }
  std::string pieceName(std::string_view extension, int volume) const {
    return named(extension) + std::string(1, volumeLetter(volume));
  }

  // The prompt for a further volume, and for the first again after a failure. Esc gives up.
  bool volumeInserted(int volume, bool retry) const {
    std::string first;
    if (volume > 1) {
      first = base::ProgTekst(txt::kInsertVolume) + " " + std::to_string(volume) + " " +
              base::ProgTekst(txt::kInsertVolumeInto) + " " + target_.drive;
    } else if (retry) {
      first = base::ProgTekst(txt::kInsertFirstVolume) + " " + target_.drive;
    } else {
      return true;
    }
    return base::showMessage({first, base::ProgTekst(txt::kPressAKey)}) != base::charKey(base::kEsc);
  }

  int writeVolume(int volume) {
    if (!base::StationBestaat(target_.folder)) return kStatusUnreachable;
    const base::DiskSpace space = base::SchijfRuimte(target_.folder);
    if (space.free < 0 || space.total < 0) return kStatusUnreachable;
    cluster_ = usableCluster(space.cluster);
    capacity_ = volumeCapacity(space.total, cluster_, keepOlder_);
    if (volume == 1) {
      split_ = IsBackupDrive(target_.drive) && archiveLength_ > capacity_;
      if (split_) step_(WriteStep::Volumes);
    }
    if (rotatedVolume_ != volume) rotated_ = false;
    const int status = split_ ? writePiece(volume, space) : writeOneFile(space);
    rotatedVolume_ = volume;
    return status;
  }

  int writeOneFile(const base::DiskSpace& space) {
    if (IsBackupDrive(target_.drive) && anyFileMatches(target_.folder, {"*.PB", "*.BK", "*.PB?", "*.BK?"}))
      return kStatusSplitPiecesPresent;
    const std::string current = named(extension_), older = named(kOlderCopyExtension);
    const Room room = roomForOneFile(space.free, archiveLength_, occupiedSize(current, cluster_),
                                     occupiedSize(older, cluster_));
    if (room == Room::TooSmall) return kStatusNoRoom;
    if (const int status = makeRoom(room, current, older); status != kStatusOk) return status;
    const int status = copy(workArchiveName(stem_, extension_), 0, 0);
    if (status != kStatusOk || !copyGood_) return status;
    step_(WriteStep::Placing);
    if (!placeNewArchive(stem_, extension_)) {
      copyGood_ = false;
      return kStatusUnreachable;
    }
    copyMade_.clear();  // it is the current archive now
    return kStatusOk;
  }

  // The room that the new archive needs beside the old ones: the older copy goes first, and only
  // when even that is not enough the current one as well.
  int makeRoom(Room room, const std::string& current, const std::string& older) {
    if (room == Room::Enough) return 0;
    if (const int deleted = deleteIfPresent(older); deleted != 0) return deleted;
    return room == Room::WithoutEitherCopy ? deleteIfPresent(current) : 0;
  }

  int writePiece(int volume, const base::DiskSpace& space) {
    const std::int64_t replaced = occupiedSize(named(extension_), cluster_) +
                                  occupiedSize(named(kOlderCopyExtension), cluster_) +
                                  occupiedSize(named(kInformationExtension), cluster_) +
                                  occupiedSize(pieceName(kInformationExtension, volume), cluster_) +
                                  occupiedSize(named(kOlderInformationExtension), cluster_) +
                                  occupiedSize(pieceName(kOlderInformationExtension, volume), cluster_);
    if (space.free + replaced < space.total) return kStatusVolumeNotEmpty;
    for (const std::string& name : {named(extension_), named(kOlderCopyExtension)})
      if (const int deleted = deleteIfPresent(name); deleted != 0) return deleted;
    if (!rotated_) {
      if (const int status = rotatePieces(volume); status != kStatusOk) return status;
      rotated_ = true;
    }
    std::int64_t capacity = capacity_;
    if (volume == 1) {
      if (!writeInformationFile()) return kStatusTargetUnopenable;
      const std::int64_t information = occupiedSize(named(kInformationExtension), cluster_);
      stamp_ = base::BestandDatumGet(named(kInformationExtension), true);
      base::BestandDatumSet(named(kInformationExtension), stamp_,
                            true);  // whole seconds, as every piece gets
      offset_ = 1;
      remaining_ = archiveLength_;
      capacity = firstVolumeCapacity(space.total, information, cluster_, keepOlder_);
    }
    if (capacity <= 0) return kStatusNoRoom;
    const std::int64_t length = std::min(remaining_, capacity);
    const std::string piece = pieceName(kInformationExtension, volume);
    const int status = copy(piece, offset_, length);
    if (status == kStatusOk && copyGood_) {
      base::BestandDatumSet(piece, stamp_, true);
      offset_ += length;
      remaining_ -= length;
    }
    return status;
  }

  // With the older generation kept, this volume's pieces take the older names; else they go.
  int rotatePieces(int volume) {
    const std::string information = named(kInformationExtension),
                      piece = pieceName(kInformationExtension, volume);
    const std::string olderInformation = named(kOlderInformationExtension);
    const std::string olderPiece = pieceName(kOlderInformationExtension, volume);
    if (keepOlder_) {
      if (const int status = moveAside(information, olderInformation); status != 0) return status;
      return moveAside(piece, olderPiece);
    }
    for (const std::string& name : {information, olderInformation, piece, olderPiece})
      if (const int deleted = deleteIfPresent(name); deleted != 0) return deleted;
    return 0;
  }

  bool writeInformationFile() const {
    const base::FileNumberGuard file(base::OpenenBestand(named(kInformationExtension), "O", "W", "RW"));
    if (!file) return false;
    const bool written =
        base::writeLine(file.get(), "[" + base::ProgTekst(txt::kPieceInfoSection) + "]") &&
        base::writeLine(file.get(),
                        base::ProgTekst(txt::kPieceInfoLength) + "=" + std::to_string(archiveLength_)) &&
        base::writeLine(file.get(), base::ProgTekst(txt::kPieceInfoDescription) + "=" + description_);
    return written && base::FileFlush(file.get());
  }

  int copy(const std::string& target, std::int64_t offset, std::int64_t length) {
    copyMade_ = target;
    const CopyResult result = BestandDeelKopieren(archive_, target, offset, length);
    copyGood_ = result.good();
    if (result.status == kStatusSourceUnopenable || result.status == kStatusNeitherOpens ||
        result.status == kStatusTargetUnopenable)
      copyMade_.clear();  // nothing of ours was written there
    return result.status;
  }

  bool retryAfter(int status) const {
    const auto plain = [&](std::string first) {
      return base::showMessage({std::move(first), base::ProgTekst(txt::kPressAKey)}) !=
             base::charKey(base::kEsc);
    };
    switch (status) {
      case kStatusUnreachable:
        return plain(base::ProgTekst(txt::kDriveNotReady) + target_.folder);
      case kStatusNoRoom:
        return plain(base::ProgTekst(txt::kNotEnoughRoom) + target_.folder);
      case kStatusSplitPiecesPresent:
        return plain(base::ProgTekst(txt::kVolumeHoldsSplitSet));
      case kStatusVolumeNotEmpty:
        return plain(base::ProgTekst(txt::kVolumeNotEmpty));
      default:
        break;
    }
    std::string first = base::ProgTekst(txt::kCopyFailed);
    if (base::debugFlag(base::kDebugExchange)) first += " [FoutNr = " + std::to_string(status) + "]";
    return askLetter({first, base::ProgTekst(txt::kCopyRetryQuestion)}, false, kQuestionBeeps,
                     kRetryEditFlags) == Reply::Yes;
  }

  const std::function<void(WriteStep)>& step_;
  BackupTarget target_;
  std::string archive_, stem_, extension_, description_;
  bool keepOlder_;
  std::int64_t archiveLength_ = 0, capacity_ = 0, offset_ = 1, remaining_ = 0;
  std::uint64_t cluster_ = kSmallestCluster;
  bool split_ = false, rotated_ = false, copyGood_ = false;
  int rotatedVolume_ = 0;
  double stamp_ = base::kNoDate;
  std::string copyMade_;  // the file that the last attempt wrote
};

}  // namespace

void showProgressBar(int row, int textNumber, std::int64_t current, std::int64_t total) {
  const std::string label = base::ProgTekst(textNumber) + " ";
  base::PrintAt(row, kBarTextColumn, label);
  const int column = kBarTextColumn + static_cast<int>(label.size());
  base::Voortgangsbalk(row, column, std::max(1, kBarLastColumn - column + 1), static_cast<long>(current),
                       static_cast<long>(std::max<std::int64_t>(total, 1)), 0);
}

BackupTarget rememberedTarget() {
  const std::string drive = engine::fieldText(base::SYSINFO.BACKUPDRIVE);
  if (!drive.empty()) return {drive + ":\\", drive + ":"};
  std::string folder = engine::fieldText(base::SYSINFO.BACKUPDIRECTORY);
  if (const auto value = expr::ExpressieTekstBereken(folder, 0); value && !value->empty())
    folder = base::GeldigeBestandsnaam(*value);
  if (folder.size() > 1 && !folder.ends_with('\\')) folder += '\\';
  return {folder, folder.size() > 1 ? folder.substr(0, 2) : folder};
}

bool backupSetFound(std::string_view genealogy) {
  const std::string folder = rememberedTarget().folder;
  if (folder.empty()) return false;
  const std::string name = base::PadSplitsen(genealogy).name;
  return std::ranges::any_of(kSetKinds, [&](std::string_view kind) {
    return base::BestandBestaat(folder + name + std::string(kind));
  });
}

BackupTarget backupTarget() {
  const BackupTarget target = rememberedTarget();
  if (!engine::fieldText(base::SYSINFO.BACKUPDRIVE).empty()) return target;
  const std::string& folder = target.folder;
  // A missing last folder is made when the folder above it exists, as the target choice promised.
  const std::string withoutSlash = folder.size() > 3 ? folder.substr(0, folder.size() - 1) : folder;
  if (!folder.empty() && !base::DirectoryBestaat(folder) &&
      base::DirectoryBestaat(base::PadDirectory(withoutSlash)))
    (void)base::MKDIRstil(withoutSlash);
  return target;
}

Room roomForOneFile(std::int64_t free, std::int64_t archive, std::int64_t current, std::int64_t older) {
  if (free > archive) return Room::Enough;
  if (free + older > archive) return Room::WithoutOlderCopy;
  if (free + current + older > archive) return Room::WithoutEitherCopy;
  return Room::TooSmall;
}

std::int64_t occupiedSize(std::string_view name, std::uint64_t cluster) {
  const auto entry = platform::describe(name);
  if (!entry || entry->folder) return 0;
  const std::uint64_t c = usableCluster(cluster);
  return static_cast<std::int64_t>((entry->size / c + 1) * c);
}

std::int64_t volumeCapacity(std::int64_t total, std::uint64_t cluster, bool keepOlder) {
  const auto c = static_cast<std::int64_t>(usableCluster(cluster));
  const std::int64_t room = keepOlder ? total / 2 : total;
  return room / c * c;
}

std::int64_t firstVolumeCapacity(std::int64_t total, std::int64_t information, std::uint64_t cluster,
                                 bool keepOlder) {
  const auto c = static_cast<std::int64_t>(usableCluster(cluster));
  const std::int64_t room = keepOlder ? (total - 2 * information) / 2 : total - information;
  return room / c * c;
}

char volumeLetter(int volume) {
  return volume <= 9 ? static_cast<char>('0' + volume) : static_cast<char>(volume + 55);
}

namespace {

// The copy's first half: length bytes from offset into the emptied target. A stop deletes it.
void copyBlocks(std::string_view source, std::string_view target, std::int64_t& offset, std::int64_t& length,
                std::int64_t& size, CopyResult& result) {
  const base::FileNumberGuard from(base::OpenenBestand(source, "B", "R", "W"));
  const base::FileNumberGuard to(base::OpenenBestand(target, "B", "W", "RW"));
  if (!from || !to) {
    result.status = !from && !to ? kStatusNeitherOpens
                    : !from      ? kStatusSourceUnopenable
                                 : kStatusTargetUnopenable;
    return;
  }
  size = static_cast<std::int64_t>(base::fileLength(from.get()));
  if (offset == 0) offset = 1;
  if (length == 0) length = size;
  if (auto emptied = base::OSHandle(to.get())->truncate(0); !emptied) {
    result.status = errorNumber(emptied.error());
    return;
  }
  if (auto placed = base::seekByte(from.get(), static_cast<std::uint64_t>(offset)); !placed) {
    result.status = errorNumber(placed.error());
    return;
  }
  showProgressBar(kCheckBarRow, txt::kCheckingCopy, offset, size);
  showProgressBar(kWriteBarRow, txt::kWritingCopy, offset, size);
  for (std::int64_t left = length; left > 0;) {
    if (escapeStops()) {
      result.status = kStatusStopped;
      return;
    }
    auto block = base::readBytes(from.get(), static_cast<std::size_t>(std::min(left, kCopyBlock)));
    if (!block || block->empty()) {
      result.status = block ? EIO : errorNumber(block.error());
      return;
    }
    if (auto put = base::writeBytes(to.get(), *block); !put) {
      result.status = errorNumber(put.error());
      return;
    }
    result.crcWritten = base::UPDATECRC16(result.crcWritten, *block);
    left -= static_cast<std::int64_t>(block->size());
    showProgressBar(kWriteBarRow, txt::kWritingCopy,
                    static_cast<std::int64_t>(base::bytePosition(from.get())) - 1, size);
  }
  if (!base::FileFlush(to.get())) result.status = EIO;
}

// The second half: the whole target read back for its checksum.
void readBack(std::string_view target, std::int64_t offset, std::int64_t size, CopyResult& result) {
  showProgressBar(kCheckBarRow, txt::kCheckingCopy, offset, size);
  const base::FileNumberGuard back(base::OpenenBestand(target, "B", "R", "W"));
  if (!back) {
    result.status = kStatusReadBackUnopenable;
    return;
  }
  for (auto left = static_cast<std::int64_t>(base::fileLength(back.get())); left > 0;) {
    if (escapeStops()) {
      result.status = kStatusStopped;
      return;
    }
    auto block = base::readBytes(back.get(), static_cast<std::size_t>(std::min(left, kCopyBlock)));
    if (!block || block->empty()) {
      result.status = kStatusReadBackFailed;
      return;
    }
    result.crcRead = base::UPDATECRC16(result.crcRead, *block);
    left -= static_cast<std::int64_t>(block->size());
    showProgressBar(kCheckBarRow, txt::kCheckingCopy,
                    offset + static_cast<std::int64_t>(base::bytePosition(back.get())) - 1, size);
  }
}

}  // namespace

CopyResult BestandDeelKopieren(std::string_view source, std::string_view target, std::int64_t offset,
                               std::int64_t length) {
  CopyResult result;
  std::int64_t size = 0;
  copyBlocks(source, target, offset, length, size, result);
  if (result.status == kStatusOk) readBack(target, offset, size, result);
  if (result.status == kStatusStopped) (void)base::WissenBestand(target);
  return result;
}

int BestandToevoegen(std::string_view piece, int fileNumber, std::int64_t total) {
  const base::FileNumberGuard from(base::OpenenBestand(piece, "B", "R", "W"));
  if (!from) return kStatusCannotOpen;
  const auto start = static_cast<std::int64_t>(base::bytePosition(fileNumber));
  const auto length = static_cast<std::int64_t>(base::fileLength(from.get()));
  showProgressBar(kAppendBarRow, txt::kJoiningPieces, start - 1, total);
  for (std::int64_t left = length; left > 0;) {
    auto block = base::readBytes(from.get(), static_cast<std::size_t>(std::min(left, kCopyBlock)));
    if (!block) return errorNumber(block.error());
    if (block->empty()) return EIO;
    if (auto put = base::writeBytes(fileNumber, *block); !put) return errorNumber(put.error());
    left -= static_cast<std::int64_t>(block->size());
    showProgressBar(kAppendBarRow, txt::kJoiningPieces,
                    static_cast<std::int64_t>(base::bytePosition(fileNumber)) - 1, total);
  }
  const auto end = static_cast<std::int64_t>(base::bytePosition(fileNumber));
  return end == start + length ? kStatusOk : kStatusDidNotGrow;
}

WriteOutcome ArchiefNaarDoel(std::string_view archive, std::string_view name, std::string_view extension,
                             std::string_view description, const std::function<void(WriteStep)>& step) {
  return ArchiveWriter(archive, name, extension, description, step).run();
}

std::string workArchiveName(std::string_view stem, std::string_view extension) {
  std::string name = std::string(stem) + std::string(extension);
  if (!extension.empty()) name.back() = '!';
  return name;
}

bool placeNewArchive(std::string_view stem, std::string_view extension) {
  const std::string work = workArchiveName(stem, extension);
  if (!base::BestandBestaat(work)) return true;  // in its place already
  const std::string current = std::string(stem) + std::string(extension);
  const std::string older = std::string(stem) + std::string(kOlderCopyExtension);
  return moveAside(current, older) == 0 && base::BestandHernoem(work, current);
}

}  // namespace tolbrix::backup
