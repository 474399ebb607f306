// A work file that the program reads and writes as memory: swap arrays and swap files. Growing
// it allocates its disk space first, so a full disk is an error at that moment and never a
// fault on some later store into the mapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/result.h"

namespace tolbrix::platform {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Creates the file, or takes over one left behind and empties it. Fails when another handle
  // holds it, so two programs sharing a temp folder never share a work file.
  static Result<MappedFile> create(const std::filesystem::path& path);

  // Lengthens the file to at least size bytes, new bytes reading 0; never shortens it.
  Status reserve(std::uint64_t size);

  std::span<std::byte> bytes() { return {data_, size_}; }
  std::span<const std::byte> bytes() const { return {data_, size_}; }
  std::uint64_t size() const { return size_; }
  const std::filesystem::path& path() const { return path_; }

  // Unmaps, closes and deletes the file.
  Status remove();

 private:
  void release();

  int descriptor_ = -1;
  std::byte* data_ = nullptr;
  std::uint64_t size_ = 0;
  std::filesystem::path path_;
};

}  // namespace tolbrix::platform
