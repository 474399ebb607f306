#include "archiver/paths.h"

#include "platform/files/drive_path.h"

namespace tolbrix::archiver {

std::optional<std::filesystem::path> localPath(std::string_view given) {
  return platform::toLinuxPath(platform::fromUserPath(given));
}

}  // namespace tolbrix::archiver
