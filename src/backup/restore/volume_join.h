// Joining a backup set that was split over removable volumes: its information file ".PB" (or
// ".BK") gives the archive's total length, and the pieces ".PB1", ".PB2" ... follow on volume
// after volume, each carrying the information file's time. The pieces are appended to the work
// archive in the temp folder; the volumes are only ever read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::backup {

// Why a volume could not be read; any other state is the failure of the copy itself.
enum VolumeState : int {
  kVolumeRead = 0,
  kDriveNotReady = -1,
  kInformationMissing = -2,
  kPieceMissing = -3,
  kForeignPiece = -4,
  kPieceNotOpened = -10,
  kPieceNotWhole = -9,
};

struct VolumeSet {
  std::string folder;  // drive and folder, ending in "\"
  std::string name;
  std::string extension;  // ".PB" or ".BK"
};

// The name of piece v: "1" to "9", then "A" to "Z"; "" beyond volume 35.
std::string pieceName(const VolumeSet& set, int volume);

// VolumeInfoLezen: the total from the key of a section (texts 116 and 117); 0 when missing.
std::int64_t VolumeInfoLezen(std::string_view file, std::string_view section, std::string_view key);

// What the user is asked while the volumes are joined.
class VolumeDialogue {
 public:
  virtual ~VolumeDialogue() = default;
  // Insert volume v (from 2 on); false when the user gives up.
  virtual bool insertVolume(int volume, std::string_view folder) = 0;
  // A volume could not be read (state and the file concerned); false when the user gives up.
  virtual bool retry(int state, std::string_view file) = 0;
  // The part of the archive joined so far.
  virtual void progress(std::int64_t done, std::int64_t total) = 0;
};

struct VolumeKeys {
  std::string section;  // text 116
  std::string total;    // text 117
};

// VolumesSamenvoegen: true when the work archive holds the whole archive; false when the user
// gave up, which leaves the part joined so far.
[[nodiscard]] bool VolumesSamenvoegen(const VolumeSet& set, std::string_view workArchive,
                                      std::string_view targetFolder, const VolumeKeys& keys,
                                      VolumeDialogue& dialogue);

}  // namespace tolbrix::backup
