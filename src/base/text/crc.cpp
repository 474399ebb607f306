#include "base/text/crc.h"

#include <array>

namespace tolbrix::base {
namespace {

constexpr std::uint16_t kPolynomial16 = 0x1021;
constexpr std::uint32_t kPolynomial32 = 0xEDB88320;

constexpr std::uint32_t crc32Step(std::uint32_t crc) {
  for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ kPolynomial32 : crc >> 1;
  return crc;
}

constexpr std::uint16_t crc16Step(std::uint16_t crc) {
  for (int bit = 0; bit < 8; ++bit) {
    crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ kPolynomial16 : crc << 1);
  }
  return crc;
}

template <typename T, typename Step>
constexpr std::array<T, 256> tableOf(Step step, int shift) {
  std::array<T, 256> table{};
  for (unsigned i = 0; i < 256; ++i) table[i] = step(static_cast<T>(i << shift));
  return table;
}

constexpr auto kTable16 = tableOf<std::uint16_t>(crc16Step, 8);
constexpr auto kTable32 = tableOf<std::uint32_t>(crc32Step, 0);

unsigned char byte(char c) {
  return static_cast<unsigned char>(c);
}

}  // namespace

std::uint16_t UPDATECRC16(std::uint16_t crc, std::string_view s) {
  for (const char c : s)
    crc = static_cast<std::uint16_t>((crc << 8) ^ kTable16[((crc >> 8) ^ byte(c)) & 0xFF]);
  return crc;
}

std::uint32_t UPDATECRC32(std::uint32_t crc, std::string_view s) {
  for (const char c : s) crc = (crc >> 8) ^ kTable32[(crc ^ byte(c)) & 0xFF];
  return crc;
}

std::uint32_t UPDATECRC32_SLOW(std::uint32_t crc, std::string_view s) {
  for (const char c : s) crc = crc32Step(crc ^ byte(c));
  return crc;
}

}  // namespace tolbrix::base
