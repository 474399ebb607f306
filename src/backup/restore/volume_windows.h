// The windows that joining the volumes of a backup set shows: the next volume asked for, a
// volume that cannot be read offered again, and the progress of the join.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "backup/restore/volume_join.h"

namespace tolbrix::backup {

class VolumeWindows final : public VolumeDialogue {
 public:
  explicit VolumeWindows(std::string target) : target_(std::move(target)) {}

  bool insertVolume(int volume, std::string_view folder) override;
  bool retry(int state, std::string_view file) override;
  void progress(std::int64_t done, std::int64_t total) override;

  // After the user gave up on a volume: how many volumes and bytes of the archive were joined.
  int joinedVolumes() const { return joinedVolumes_; }
  std::int64_t joined() const { return joined_; }
  std::int64_t total() const { return total_; }

 private:
  std::string target_;
  int joinedVolumes_ = 0;
  std::int64_t joined_ = 0, total_ = 0;
};

}  // namespace tolbrix::backup
