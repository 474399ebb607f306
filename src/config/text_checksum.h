// A pair of checksums carried over texts, a CRC-16 and a CRC-32, neither inverted, so that a
// text fed in pieces gives the pair it gives whole. The definition manager takes one over a
// definition before and after editing to tell whether anything changed.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::config {

struct ChecksumPair {
  std::int32_t crc16 = 0;  // the 16-bit value sign-extended
  std::int32_t crc32 = 0;
  bool operator==(const ChecksumPair&) const = default;
};

void TekstCRC(ChecksumPair& pair, std::string_view text);

}  // namespace tolbrix::config
