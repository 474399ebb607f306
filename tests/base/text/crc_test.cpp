#include "base/text/crc.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tolbrix::base
