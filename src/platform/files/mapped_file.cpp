#include "platform/files/mapped_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace tolbrix::platform {

namespace {

Error systemError(int code, std::string_view what, const std::filesystem::path& path) {
  return Error{code, std::string(what) + " " + path.string() + ": " + std::strerror(code)};
}

}  // namespace

MappedFile::~MappedFile() {
  release();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      path_(std::move(other.path_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    path_ = std::move(other.path_);
  }
  return *this;
}

Result<MappedFile> MappedFile::create(const std::filesystem::path& path) {
  MappedFile file;
  file.path_ = path;
  file.descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file.descriptor_ < 0) return systemError(errno, "Cannot create", path);
  if (::flock(file.descriptor_, LOCK_EX | LOCK_NB) != 0)
    return systemError(errno, "Another program uses", path);
  // Only now that the file is ours may what an earlier run left in it go.
  if (::ftruncate(file.descriptor_, 0) != 0) return systemError(errno, "Cannot empty", path);
  return file;
}

Status MappedFile::reserve(std::uint64_t size) {
  if (size <= size_) return {};
  const auto length = static_cast<off_t>(size);
  int failed = ::posix_fallocate(descriptor_, 0, length);
  if (failed == EOPNOTSUPP || failed == EINVAL) failed = ::ftruncate(descriptor_, length) == 0 ? 0 : errno;
  if (failed != 0) return systemError(failed, "No room to grow", path_);
  void* mapped = data_ == nullptr ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0)
                                  : ::mremap(data_, size_, size, MREMAP_MAYMOVE);
  if (mapped == MAP_FAILED) return systemError(errno, "Cannot map", path_);
  data_ = static_cast<std::byte*>(mapped);
  size_ = size;
  return {};
}

Status MappedFile::remove() {
  const std::filesystem::path path = path_;
  const int failed = !path.empty() && ::unlink(path.c_str()) != 0 && errno != ENOENT ? errno : 0;
  release();
  if (failed != 0) return systemError(failed, "Cannot delete", path);
  return {};
}

void MappedFile::release() {
  if (data_ != nullptr) ::munmap(data_, size_);
  if (descriptor_ >= 0) ::close(descriptor_);
  data_ = nullptr;
  size_ = 0;
  descriptor_ = -1;
  path_.clear();
}

}  // namespace tolbrix::platform
