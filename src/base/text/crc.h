// Running CRC updates shared by the main program and the checksum tool. Neither applies a start
// value or a final inversion: the caller chooses them (0 for CRC-16/XMODEM; FFFFFFFF and an
// inverted result for the CRC-32 of zip).
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::base {

// Polynomial 1021, most significant bit first.
std::uint16_t UPDATECRC16(std::uint16_t crc, std::string_view s);
// Reflected polynomial EDB88320, least significant bit first, by table.
std::uint32_t UPDATECRC32(std::uint32_t crc, std::string_view s);
// The same result bit by bit, for checking the table.
std::uint32_t UPDATECRC32_SLOW(std::uint32_t crc, std::string_view s);

}  // namespace tolbrix::base
