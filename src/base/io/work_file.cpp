#include "base/io/work_file.h"

#include <filesystem>
#include <system_error>

#include "platform/files/drive_path.h"

namespace tolbrix::base {

platform::Result<platform::MappedFile> createWorkFile(std::string_view dosPath) {
  const auto path = platform::toLinuxPath(dosPath);
  if (!path) return platform::Error{0, "No such folder: " + std::string(dosPath)};
  return platform::MappedFile::create(*path);
}

bool workFileExists(std::string_view dosPath) {
  const auto path = platform::toLinuxPath(dosPath);
  std::error_code error;
  return path && std::filesystem::exists(*path, error);
}

}  // namespace tolbrix::base
