#include "platform/process/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace tolbrix::platform {
namespace {

TEST(LargePagedRoom, StartsOnALargePageAndIsZeroAndWritableToItsEnd) {
  for (const std::size_t bytes : {std::size_t{1}, std::size_t{4095}, kLargePage, 3 * kLargePage + 7}) {
    auto* const room = static_cast<unsigned char*>(takeLargePaged(bytes));
    ASSERT_NE(room, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % kLargePage, 0u) << bytes;
    EXPECT_EQ(room[0], 0) << bytes;
    EXPECT_EQ(room[bytes - 1], 0) << bytes;
    std::memset(room, 0xA5, bytes);
    EXPECT_EQ(room[bytes - 1], 0xA5) << bytes;
    giveBackLargePaged(room, bytes);
  }
}

}  // namespace
}  // namespace tolbrix::platform
