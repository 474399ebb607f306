// The two checksums that the installer's checksum batch and the checksum tool agree on:
// CRC-16/XMODEM and the reflected CRC-32 step. Both continue a running value, so a file can be
// summed piece by piece; the start value and any final inversion are the caller's.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::base {

// CRC-16 with polynomial 1021, most significant bit first, no reflection, no final inversion.
// Started from 0 this is CRC-16/XMODEM.
[[nodiscard]] std::uint16_t UPDATECRC16(std::uint16_t crc, std::string_view bytes);

// CRC-32 by the reflected table step of polynomial EDB88320, without start or final inversion:
// start from 0xFFFFFFFF and invert the result for the CRC-32 of zip.
[[nodiscard]] std::uint32_t UPDATECRC32(std::uint32_t crc, std::string_view bytes);

// The same value as UPDATECRC32, a bit at a time, for callers that sum a few bytes only.
[[nodiscard]] std::uint32_t UPDATECRC32_SLOW(std::uint32_t crc, std::string_view bytes);

inline constexpr std::uint32_t kCrc32Start = 0xFFFFFFFFu;

}  // namespace tolbrix::base
