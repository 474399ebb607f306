// The CRC that LHA headers carry for the unpacked data: CRC-16/ARC (reflected polynomial
// A001, start 0, no final inversion).
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::archiver {

[[nodiscard]] std::uint16_t updateArcCrc(std::uint16_t crc, std::string_view bytes);

}  // namespace tolbrix::archiver
