// Little-endian integers inside a header buffer, read and written at a byte offset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::archiver {

inline std::uint32_t readLittle(std::string_view bytes, std::size_t offset, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

inline void appendLittle(std::string& bytes, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

inline void putLittle(std::string& bytes, std::size_t offset, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

}  // namespace tolbrix::archiver
