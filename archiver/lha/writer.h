// Writes LHA archives that any LHA reader unpacks: level-2 headers, which keep the full file
// name and the modification time to the second, and -lh5- data (stored as -lh0- when packing
// would not make an entry smaller). An entry is packed as it is read, straight into the archive;
// its header is filled in afterwards. The archive appears under its name only when it is
// finished; until then it is written beside itself.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tolbrix::archiver {

class LhaWriter {
 public:
  explicit LhaWriter(std::filesystem::path archive);
  ~LhaWriter();
  LhaWriter(const LhaWriter&) = delete;
  LhaWriter& operator=(const LhaWriter&) = delete;

  [[nodiscard]] platform::Status open();
  // Adds a file under its own name, with its contents and modification time.
  [[nodiscard]] platform::Status addFile(const std::filesystem::path& file);
  [[nodiscard]] platform::Status addBytes(std::string_view name, std::string_view data, std::time_t modified);
  // Ends the archive and gives it its name, replacing an older archive of that name.
  [[nodiscard]] platform::Status finish();

 private:
  class Contents;
  class FileContents;
  class ByteContents;

  platform::Status addContents(std::string_view name, Contents& contents, std::time_t modified);
  [[nodiscard]] bool pack(Contents& contents, std::uint16_t& crc, std::uint64_t& packed);
  [[nodiscard]] bool store(Contents& contents, std::uint16_t& crc);
  platform::Error failure(const std::string& what) const;

  std::filesystem::path archive_;
  std::filesystem::path partial_;
  std::ofstream out_;
};

// The longest entry name the writer stores; file names on Linux stay below it.
inline constexpr std::size_t kMaxStoredName = 1024;
// Sizes are stored as signed 32-bit numbers.
inline constexpr std::uint64_t kMaxEntrySize = 0x7FFFFFFF;

}  // namespace tolbrix::archiver
