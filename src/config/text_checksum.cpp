#include "config/text_checksum.h"

#include "base/text/crc.h"

namespace tolbrix::config {

void TekstCRC(ChecksumPair& pair, std::string_view text) {
  const std::uint16_t crc16 = base::UPDATECRC16(static_cast<std::uint16_t>(pair.crc16 & 0xFFFF), text);
  pair.crc16 = static_cast<std::int16_t>(crc16);
  pair.crc32 = static_cast<std::int32_t>(base::UPDATECRC32(static_cast<std::uint32_t>(pair.crc32), text));
}

}  // namespace tolbrix::config
