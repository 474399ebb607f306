#include "backup/restore/set_search.h"

#include <algorithm>

#include "base/io/file_services.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

// Backups of the system's own start files, never sets of ours.
constexpr std::string_view kForeignBackups[] = {"AUTOEXEC.BAK", "CONFIG.BAK"};

std::vector<std::string> listed(std::string_view pattern) {
  std::vector<std::string> names;
  if (auto entries = platform::listFolder(pattern)) {
    for (const auto& entry : *entries) names.push_back(entry.name);
  }
  return names;
}

std::string withoutExtension(std::string_view path) {
  const base::PathParts parts = base::PadSplitsen(path);
  return parts.drive + parts.directory + parts.name;
}

void addPass(std::string_view folder, std::string_view extension, bool hiddenByNewer,
             std::vector<FoundSet>& sets) {
  for (const std::string& file : listed(std::string(folder) + "*" + std::string(extension))) {
    if (std::ranges::find(kForeignBackups, file) != std::end(kForeignBackups)) continue;
    const std::string path = std::string(folder) + file;
    if (hiddenByNewer && std::ranges::any_of(sets, [&](const FoundSet& set) {
          return withoutExtension(set.path) == withoutExtension(path);
        }))
      continue;
    sets.push_back({path, base::PadSplitsen(file).name});
  }
}

}  // namespace

void BackupSetsZoeken(std::string_view folder, std::string_view archiveExtension,
                      std::vector<FoundSet>& sets) {
  if (!base::StationBestaat(folder)) return;
  addPass(folder, archiveExtension, false, sets);
  addPass(folder, kOlderArchive, true, sets);
  addPass(folder, kVolumeSet, false, sets);
  addPass(folder, kOlderVolumeSet, true, sets);
}

bool holdsVolumePieces(std::string_view folder) {
  return !listed(std::string(folder) + "*" + std::string(kVolumeSet) + "?").empty() ||
         !listed(std::string(folder) + "*" + std::string(kOlderVolumeSet) + "?").empty();
}

}  // namespace tolbrix::backup
