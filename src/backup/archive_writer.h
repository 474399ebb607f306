// Writing a packed archive to the backup target: one file "<name><ext>" whose previous copy
// becomes "<name>.BAK" while there is room, or, on a backup drive too small for it, pieces
// "<name>.PB1", "<name>.PB2" ... on successive volumes with the information file "<name>.PB"
// on the first. Every copy is read back and its CRC-16 compared with what was written.
// The layout of a target is docs/formats/backup-sets.md.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tolbrix::backup {

// The target folder (ending in "\") and drive ("X:") of the remembered settings.
struct BackupTarget {
  std::string folder;
  std::string drive;
};
// The same, making a missing last folder of it when the folder above exists.
BackupTarget backupTarget();
BackupTarget rememberedTarget();

// Whether a set of the genealogy (its path or name) lies on the remembered target, as an archive,
// its older copy or the first volume of either: the stamp of a last backup cannot tell a
// genealogy that was never backed up.
bool backupSetFound(std::string_view genealogy);

// What has to go from the target so that an archive fits as one file.
enum class Room { Enough, WithoutOlderCopy, WithoutEitherCopy, TooSmall };
// free: the space available; archive: its length; current and older: the occupied sizes of
// "<name><ext>" and "<name>.BAK".
Room roomForOneFile(std::int64_t free, std::int64_t archive, std::int64_t current, std::int64_t older);

// The space a file takes: one cluster more than its full clusters; 0 when it is missing.
std::int64_t occupiedSize(std::string_view name, std::uint64_t cluster);
// A volume's capacity; with the older generation kept, half of it.
std::int64_t volumeCapacity(std::int64_t total, std::uint64_t cluster, bool keepOlder);
std::int64_t firstVolumeCapacity(std::int64_t total, std::int64_t information, std::uint64_t cluster,
                                 bool keepOlder);
// "1" to "9" for volumes 1 to 9, "A" to "Z" for 10 to 35.
char volumeLetter(int volume);
inline constexpr int kMostVolumes = 35;

// The label of a text and a progress bar behind it, up to column 74.
void showProgressBar(int row, int textNumber, std::int64_t current, std::int64_t total);

struct CopyResult {
  int status = 0;
  std::uint16_t crcWritten = 0;
  std::uint16_t crcRead = 0;
  bool good() const { return status == 0 && crcWritten == crcRead; }
};
// Copies length bytes of source from offset (1-based; 0 is 1; a length of 0 the whole file)
// into target, then reads the target back.
CopyResult BestandDeelKopieren(std::string_view source, std::string_view target, std::int64_t offset,
                               std::int64_t length);
// Appends the whole piece at the open file's write position; total is what the progress bar
// counts towards. kStatusDidNotGrow when the file did not grow by the piece's length from there.
int BestandToevoegen(std::string_view piece, int fileNumber, std::int64_t total);

// A new archive is written beside the old one under a work name, the extension's last letter
// turned into "!", and takes the place of the current one, which becomes the older copy, only
// once it has been read back whole: a break leaves the last whole backup where it was.
std::string workArchiveName(std::string_view stem, std::string_view extension);
// The whole work copy takes the current archive's place and the current one the older copy's;
// each step may be made again after a break. False when a rename or a deletion fails.
[[nodiscard]] bool placeNewArchive(std::string_view stem, std::string_view extension);

// Told when the writer has decided how it writes: in pieces over volumes, or, with the new
// archive whole beside the old, before it takes the old one's place.
enum class WriteStep { Volumes, Placing };

struct WriteOutcome {
  bool written = false;  // the whole archive was written and verified
  int status = 0;        // the last status; kStatusStopped when the user stopped
};
WriteOutcome ArchiefNaarDoel(
    std::string_view archive, std::string_view name, std::string_view extension, std::string_view description,
    const std::function<void(WriteStep)>& step = [](WriteStep) {});

}  // namespace tolbrix::backup
