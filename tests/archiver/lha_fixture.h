// Small LHA archives built byte by byte, so that a test can damage exactly the field it means.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace tolbrix::archiver::testing {

inline std::string little(std::uint32_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  return bytes;
}

inline std::uint16_t arcCrc(const std::string& data) {
  unsigned crc = 0;
  for (const char c : data) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
  }
  return static_cast<std::uint16_t>(crc);
}

struct StoredEntry {
  std::string name = "FILE.TXT";
  std::string data = "data";
  int level = 0;
  std::uint8_t attribute = 0x20;
  std::string method = "-lh0-";
  std::optional<std::int32_t> packedSize;  // the data's size when not given
  std::string extensions;                  // level 1: raw extension headers, each ending in the next size
  std::uint16_t firstExtension = 0;
};

// A level-0 or level-1 entry with a right checksum.
inline std::string entryBytes(const StoredEntry& entry) {
  const auto size =
      static_cast<std::uint32_t>(entry.packedSize.value_or(static_cast<std::int32_t>(entry.data.size())));
  std::string body = entry.method + little(size + static_cast<std::uint32_t>(entry.extensions.size()), 4) +
                     little(static_cast<std::uint32_t>(entry.data.size()), 4) + little(0x2A8F5C20u, 4) +
                     static_cast<char>(entry.attribute) + static_cast<char>(entry.level) +
                     static_cast<char>(entry.name.size()) + entry.name + little(arcCrc(entry.data), 2);
  if (entry.level == 1) body += std::string("M") + little(entry.firstExtension, 2);
  unsigned sum = 0;
  for (const char c : body) sum += static_cast<unsigned char>(c);
  return static_cast<char>(body.size()) + std::string(1, static_cast<char>(sum & 0xFFu)) + body +
         entry.extensions + entry.data;
}

inline std::filesystem::path writeArchive(const tolbrix::testing::TempFolder& folder,
                                          const std::string& bytes, const std::string& name = "test.lzh") {
  return folder.write(name, bytes);
}

}  // namespace tolbrix::archiver::testing
