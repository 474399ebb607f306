#include "archiver/lha/crc16.h"

#include <array>

namespace tolbrix::archiver {
namespace {

using Table = std::array<std::uint16_t, 256>;

// kTables[k][b]: what byte b does to the CRC when k zero bytes follow it, so that eight bytes
// are taken at a time and give what taking them one by one gives.
constexpr std::array<Table, 8> makeTables() {
  std::array<Table, 8> tables{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? (value >> 1) ^ 0xA001u : value >> 1;
    tables[0][i] = static_cast<std::uint16_t>(value);
  }
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (unsigned i = 0; i < 256; ++i) {
      const std::uint16_t before = tables[k - 1][i];
      tables[k][i] = static_cast<std::uint16_t>((before >> 8) ^ tables[0][before & 0xFFu]);
    }
  return tables;
}

constexpr auto kTables = makeTables();

unsigned byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

}  // namespace

std::uint16_t updateArcCrc(std::uint16_t crc, std::string_view bytes) {
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    const unsigned first = byteAt(bytes, at) ^ (crc & 0xFFu), second = byteAt(bytes, at + 1) ^ (crc >> 8);
    crc = static_cast<std::uint16_t>(kTables[7][first] ^ kTables[6][second] ^
                                     kTables[5][byteAt(bytes, at + 2)] ^ kTables[4][byteAt(bytes, at + 3)] ^
                                     kTables[3][byteAt(bytes, at + 4)] ^ kTables[2][byteAt(bytes, at + 5)] ^
                                     kTables[1][byteAt(bytes, at + 6)] ^ kTables[0][byteAt(bytes, at + 7)]);
  }
  for (; at < bytes.size(); ++at)
    crc = static_cast<std::uint16_t>((crc >> 8) ^ kTables[0][(crc ^ byteAt(bytes, at)) & 0xFFu]);
  return crc;
}

}  // namespace tolbrix::archiver
