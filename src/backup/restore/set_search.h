// Finding backup sets in a folder by their names alone: the archives of one genealogy each, their
// older generations ".BAK", and the information files ".PB" of sets split over removable volumes
// with their older generations ".BK". A newer set hides the older one of the same name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::backup {

inline constexpr std::string_view kOlderArchive = ".BAK";
inline constexpr std::string_view kVolumeSet = ".PB";
inline constexpr std::string_view kOlderVolumeSet = ".BK";

struct FoundSet {
  std::string path;  // the folder as searched and the file name as listed
  std::string name;  // the file name without its extension: the sort key
};

// BackupSetsZoeken: appends the sets of one folder (ending in "\"); a folder on a drive that does
// not exist adds nothing.
void BackupSetsZoeken(std::string_view folder, std::string_view archiveExtension,
                      std::vector<FoundSet>& sets);

// Whether the folder holds pieces of a volume set ("*.PB?" or "*.BK?").
bool holdsVolumePieces(std::string_view folder);

}  // namespace tolbrix::backup
