// One open GD record file: record n read or written whole at its place. A record that lies
// wholly or partly beyond the end of the file reads as zero bytes there, so a count or a link
// that points past the file finds an empty record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/gd/gd_records.h"
#include "platform/files/file.h"

namespace tolbrix::exchange::gd {

enum class FileUse { Import, Export };

class RecordFile {
 public:
  explicit RecordFile(std::size_t recordLength) : length_(recordLength) {}

  [[nodiscard]] platform::Status open(std::string_view name, FileUse use);
  bool isOpen() const { return file_.isOpen(); }
  std::uint64_t size() const { return size_; }
  std::uint64_t length() const { return length_; }

  template <typename Layout>
  Record<Layout> read(std::int32_t n) {
    return Record<Layout>::fromBytes(readBytes(n));
  }
  template <typename Layout>
  [[nodiscard]] platform::Status write(std::int32_t n, const Record<Layout>& record) {
    return writeBytes(n, record.bytes());
  }
  [[nodiscard]] platform::Status close();

 private:
  std::vector<std::uint8_t> readBytes(std::int32_t n);
  platform::Status writeBytes(std::int32_t n, std::span<const std::uint8_t> bytes);

  std::size_t length_;
  platform::File file_;
  std::uint64_t size_ = 0;
};

}  // namespace tolbrix::exchange::gd
