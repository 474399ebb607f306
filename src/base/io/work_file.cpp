#include "base/io/work_file.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/io/swap_array.h"
#include "base/io/swap_file.h"
#include "platform/files/drive_path.h"

namespace tolbrix::base {

WorkFileFull::WorkFileFull(std::string dosPath)
    : std::runtime_error("No room to grow " + dosPath), file_(std::move(dosPath)) {}

WorkFilesOfAJob::WorkFilesOfAJob() {
  for (ArrayHandle h = 1; h <= kArraySlots; ++h) arrays_[static_cast<std::size_t>(h)] = ArrayIsOpen(h);
  for (int id = 1; id <= kSwapFiles; ++id) swapFiles_[static_cast<std::size_t>(id)] = SWAPfileIsOpen(id);
}

void WorkFilesOfAJob::closeThoseOpenedSince() const {
  for (ArrayHandle h = 1; h <= kArraySlots; ++h) {
    ArrayHandle handle = h;
    if (!arrays_[static_cast<std::size_t>(h)] && ArrayIsOpen(h)) ArraySluiten(handle);
  }
  std::string none;
  for (int id = 1; id <= kSwapFiles; ++id)
    if (!swapFiles_[static_cast<std::size_t>(id)] && SWAPfileIsOpen(id)) SWAPfileOpen(none, 0, 0, 8, id);
}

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
