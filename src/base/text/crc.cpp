#include "base/text/crc.h"

#include <array>

namespace tolbrix::base {
namespace {

constexpr std::uint16_t kPolynomial16 = 0x1021;
constexpr std::uint32_t kPolynomial32 = 0xEDB88320u;

constexpr std::array<std::uint16_t, 256> makeTable16() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned value = i << 8;
    for (int bit = 0; bit < 8; ++bit) value = (value & 0x8000u) ? (value << 1) ^ kPolynomial16 : value << 1;
    table[i] = static_cast<std::uint16_t>(value);
  }
  return table;
}

constexpr std::uint32_t reflectedStep(std::uint32_t value) {
  for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? (value >> 1) ^ kPolynomial32 : value >> 1;
  return value;
}

constexpr std::array<std::uint32_t, 256> makeTable32() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) table[i] = reflectedStep(i);
  return table;
}

constexpr auto kTable16 = makeTable16();
constexpr auto kTable32 = makeTable32();

}  // namespace

std::uint16_t UPDATECRC16(std::uint16_t crc, std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    crc = static_cast<std::uint16_t>((crc << 8) ^ kTable16[((crc >> 8) ^ byte) & 0xFFu]);
  }
  return crc;
}

std::uint32_t UPDATECRC32(std::uint32_t crc, std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    crc = (crc >> 8) ^ kTable32[(crc ^ byte) & 0xFFu];
  }
  return crc;
}

std::uint32_t UPDATECRC32_SLOW(std::uint32_t crc, std::string_view bytes) {
  for (const char c : bytes) crc = reflectedStep(crc ^ static_cast<unsigned char>(c));
  return crc;
}

}  // namespace tolbrix::base
