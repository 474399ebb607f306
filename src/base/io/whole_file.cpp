#include "base/io/whole_file.h"

#include <array>
#include <cstddef>

#include "platform/files/file.h"

namespace tolbrix::base {

std::optional<std::string> readWholeFile(std::string_view dosPath) {
  auto file = platform::File::open(dosPath, {.access = platform::Access::Read});
  if (!file) return std::nullopt;
  std::string contents;
  std::array<std::byte, 65536> chunk;
  for (;;) {
    auto got = file->read(chunk);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    contents.append(reinterpret_cast<const char*>(chunk.data()), *got);
  }
  return contents;
}

}  // namespace tolbrix::base
