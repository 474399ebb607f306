#include "archiver/lha/crc16.h"

#include <array>

namespace tolbrix::archiver {
namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? (value >> 1) ^ 0xA001u : value >> 1;
    table[i] = static_cast<std::uint16_t>(value);
  }
  return table;
}

constexpr auto kTable = makeTable();

}  // namespace

std::uint16_t updateArcCrc(std::uint16_t crc, std::string_view bytes) {
  for (const char c : bytes)
    crc = static_cast<std::uint16_t>((crc >> 8) ^ kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu]);
  return crc;
}

}  // namespace tolbrix::archiver
