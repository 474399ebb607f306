#include "base/text/crc.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tolbrix::base {
namespace {

TEST(Crc, GivesTheCheckValuesOfXmodemAndZip) {
  EXPECT_EQ(UPDATECRC16(0, "123456789"), 0x31C3);
  EXPECT_EQ(~UPDATECRC32(kCrc32Start, "123456789"), 0xCBF43926u);
  EXPECT_EQ(~UPDATECRC32_SLOW(kCrc32Start, "123456789"), 0xCBF43926u);
}

TEST(Crc, ContinuesOverPiecesAndLeavesEmptyTextAlone) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  for (std::size_t cut = 0; cut <= text.size(); cut += 7) {
    EXPECT_EQ(UPDATECRC16(UPDATECRC16(0, text.substr(0, cut)), text.substr(cut)), UPDATECRC16(0, text));
    EXPECT_EQ(UPDATECRC32(UPDATECRC32(1, text.substr(0, cut)), text.substr(cut)), UPDATECRC32(1, text));
  }
  EXPECT_EQ(UPDATECRC16(0x1234, ""), 0x1234);
  EXPECT_EQ(UPDATECRC32(0x12345678u, ""), 0x12345678u);
}

// CRC-16/XMODEM a bit at a time, as its definition reads.
std::uint16_t bitByBit(std::uint16_t crc, std::string_view bytes) {
  for (const char c : bytes) {
    crc = static_cast<std::uint16_t>(crc ^ (static_cast<unsigned char>(c) << 8));
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint16_t>((crc & 0x8000u) != 0 ? (crc << 1) ^ 0x1021u : crc << 1);
  }
  return crc;
}

TEST(Crc, SumsLongTextsAsTheDefinitionDoes) {
  std::string text;
  for (int n = 0; n < 300; ++n) text.push_back(static_cast<char>(n * 37 + n / 7));
  for (const std::uint16_t start : {std::uint16_t{0x0000}, std::uint16_t{0xFFFF}, std::uint16_t{0x1D0F}})
    for (std::size_t length = 0; length <= text.size(); length += 13)
      EXPECT_EQ(UPDATECRC16(start, text.substr(0, length)), bitByBit(start, text.substr(0, length)))
          << length;
}

}  // namespace
}  // namespace tolbrix::base
