#include "base/text/crc.h"

#include <array>
#include <cstddef>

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

// Table k gives a byte's share of the value when k zero bytes follow it, so that eight bytes
// are summed at once.
constexpr std::array<std::array<std::uint16_t, 256>, 8> makeSlices16() {
  std::array<std::array<std::uint16_t, 256>, 8> slices{};
  slices[0] = makeTable16();
  for (std::size_t k = 1; k < slices.size(); ++k) {
    for (unsigned i = 0; i < 256; ++i) {
      const std::uint16_t before = slices[k - 1][i];
      slices[k][i] = static_cast<std::uint16_t>((before << 8) ^ slices[0][before >> 8]);
    }
  }
  return slices;
}

constexpr auto kSlices16 = makeSlices16();
constexpr auto& kTable16 = kSlices16[0];
constexpr auto kTable32 = makeTable32();

}  // namespace

// The running value counts as though it were added to the next two bytes.
std::uint16_t UPDATECRC16(std::uint16_t crc, std::string_view bytes) {
  const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  for (; left >= 8; byte += 8, left -= 8) {
    crc = static_cast<std::uint16_t>(kSlices16[7][byte[0] ^ (crc >> 8)] ^
                                     kSlices16[6][byte[1] ^ (crc & 0xFFu)] ^ kSlices16[5][byte[2]] ^
                                     kSlices16[4][byte[3]] ^ kSlices16[3][byte[4]] ^ kSlices16[2][byte[5]] ^
                                     kSlices16[1][byte[6]] ^ kSlices16[0][byte[7]]);
  }
  for (; left > 0; ++byte, --left)
    crc = static_cast<std::uint16_t>((crc << 8) ^ kTable16[((crc >> 8) ^ *byte) & 0xFFu]);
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
