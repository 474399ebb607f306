#include "check/fact_store.h"

#include <gtest/gtest.h>

#include <string>

namespace tolbrix::check {
namespace {

// Each text comes back as it was kept, however long: empty ones, the usual short ones, and those
// whose length takes more than one byte, also when the store moves on to a new block of text.
TEST(FactStore, GivesBackEveryTextAsItWasKept) {
  FactStore<3> store;
  const auto entryOf = [](Record r) {
    FactStore<3>::Entry entry;
    const std::size_t sizes[] = {0, 127, 128, 16383, 16384, 70000};
    entry.texts = {std::string(sizes[r % 6], static_cast<char>('a' + r % 26)), "", std::to_string(r)};
    entry.ranges[0] = {r, r + 1};
    entry.links = {r * 2, r * 3};
    return entry;
  };
  constexpr Record kRecords = 300;  // some 7 MB of text, over several blocks
  for (Record r = kRecords; r >= 1; --r) store.keep(r, entryOf(r));
  EXPECT_FALSE(store.find(0));
  EXPECT_FALSE(store.find(kRecords + 1));
  for (Record r = 1; r <= kRecords; ++r) {
    const auto kept = store.find(r);
    ASSERT_TRUE(kept) << r;
    const FactStore<3>::Entry expected = entryOf(r);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(kept->texts[i], expected.texts[i]) << r << " text " << i;
    EXPECT_EQ(kept->ranges[0], expected.ranges[0]);
    EXPECT_EQ(kept->links, expected.links);
  }
}

}  // namespace
}  // namespace tolbrix::check
