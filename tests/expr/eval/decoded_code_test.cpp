// The table of decoded bodies: a body asked for again is decoded once, also while another body
// whose place meets its own is asked for in between.
#include "expr/eval/decoded_code.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace tolbrix::expr::eval {
namespace {

int gDecodes = 0;

std::unique_ptr<std::string> decodeByCopy(std::string_view code) {
  ++gDecodes;
  return std::make_unique<std::string>(code);
}

// Bodies 4 MiB apart: their places in the table are the same.
constexpr std::size_t kApart = std::size_t{1} << 22;

TEST(DecodedCode, KeepsBodiesWhosePlacesMeetDecodedWhenAskedForInTurn) {
  static DecodedCode<std::string> table;  // large: kept out of the stack
  const std::string block(2 * kApart + 16, 'x');
  const std::string_view bodies[] = {std::string_view(block).substr(0, 8),
                                     std::string_view(block).substr(kApart, 8)};
  gDecodes = 0;
  for (int round = 0; round < 4; ++round)
    for (const std::string_view body : bodies) {
      const auto* slot = table.find(body, decodeByCopy);
      if (round > 0) {
        ASSERT_NE(slot, nullptr) << round;
        EXPECT_EQ(*slot->decoded, body);
      }
    }
  EXPECT_EQ(gDecodes, 2);
}

// A third body at the same place takes the slot of the one asked for longer ago; the body asked
// for last stays decoded.
TEST(DecodedCode, GivesTheSlotAskedForLongestAgoToANewBody) {
  static DecodedCode<std::string> table;
  const std::string block(3 * kApart + 16, 'y');
  const std::string_view first = std::string_view(block).substr(0, 8);
  const std::string_view second = std::string_view(block).substr(kApart, 8);
  const std::string_view third = std::string_view(block).substr(2 * kApart, 8);
  for (const std::string_view body : {first, second, first, second, first})
    (void)table.find(body, decodeByCopy);
  gDecodes = 0;
  (void)table.find(third, decodeByCopy);  // takes the second's slot
  EXPECT_NE(table.find(first, decodeByCopy), nullptr);
  EXPECT_EQ(gDecodes, 0);
  EXPECT_EQ(table.find(second, decodeByCopy), nullptr);  // its slot is the third's now
}

}  // namespace
}  // namespace tolbrix::expr::eval
