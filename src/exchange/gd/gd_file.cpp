#include "exchange/gd/gd_file.h"

#include <algorithm>
#include <string>

namespace tolbrix::exchange::gd {

platform::Status RecordFile::open(std::string_view name, FileUse use) {
  platform::OpenOptions options;
  if (use == FileUse::Import) {
    options.access = platform::Access::Read;
    options.existing = platform::Existing::MustExist;
    options.shareHead = true;
  } else {
    options.access = platform::Access::ReadWrite;
    options.existing = platform::Existing::Keep;
    options.lockHead = true;
  }
  auto opened = platform::File::open(name, options);
  if (!opened) return opened.error();
  file_ = std::move(*opened);
  auto size = file_.size();
  size_ = size ? *size : 0;
  return {};
}

std::vector<std::uint8_t> RecordFile::readBytes(std::int32_t n) {
  std::vector<std::uint8_t> bytes(length_, 0);
  const std::uint64_t at = recordOffset(n, length_);
  if (n < 1 || !file_.isOpen() || at >= size_) return bytes;
  if (!file_.seek(at)) return bytes;
  auto got = file_.read(std::as_writable_bytes(std::span(bytes)));
  if (!got) std::fill(bytes.begin(), bytes.end(), 0);
  return bytes;
}

platform::Status RecordFile::writeBytes(std::int32_t n, std::span<const std::uint8_t> bytes) {
  if (n < 1) return platform::Error{0, "record " + std::to_string(n) + " of " + file_.name()};
  const std::uint64_t at = recordOffset(n, length_);
  if (auto sought = file_.seek(at); !sought) return sought;
  if (auto written = file_.write(std::as_bytes(bytes)); !written) return written;
  size_ = std::max(size_, at + bytes.size());
  return {};
}

platform::Status RecordFile::close() {
  if (!file_.isOpen()) return {};
  return file_.close();
}

}  // namespace tolbrix::exchange::gd
