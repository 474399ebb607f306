#include "base/ui/file_access.h"

#include <array>

#include "platform/files/file.h"

namespace tolbrix::base {

std::optional<std::string> readWholeFile(const std::string& name) {
  auto file = platform::File::open(name, {.access = platform::Access::Read});
  if (!file) return std::nullopt;
  std::string contents;
  std::array<std::byte, 65536> block{};
  while (true) {
    const auto got = file->read(block);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    contents.append(reinterpret_cast<const char*>(block.data()), *got);
  }
  return contents;
}

bool writeWholeFile(const std::string& name, std::string_view contents) {
  auto file = platform::File::open(
      name, {.access = platform::Access::Write, .existing = platform::Existing::Truncate, .lockHead = true});
  if (!file) return false;
  return file->write(contents).ok() && file->close().ok();
}

}  // namespace tolbrix::base
