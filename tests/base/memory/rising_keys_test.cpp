#include "base/memory/rising_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace tolbrix::base {
namespace {

struct Item {
  std::uint64_t key = 0;
  std::uint32_t filed = 0;  // where it stood before, to see that equal keys keep their order
  bool operator==(const Item&) const = default;
};

// Keys of every width up to 64 bits, few keys shared by many items and keys that agree in their
// low digits: the order is that of a stable sort by compares.
TEST(RisingKeys, OrderAsAStableSortByCompares) {
  const struct {
    std::size_t items;
    unsigned bits;
    std::uint64_t keysMultipleOf;
  } cases[] = {
      {0, 8, 1},     {1, 8, 1},     {2, 1, 1},     {1000, 3, 1},     {5000, 11, 1},        {5000, 12, 1},
      {5000, 22, 1}, {5000, 33, 1}, {5000, 64, 1}, {5000, 20, 2048}, {5000, 40, 1u << 22}, {70000, 32, 1},
      {3000, 0, 1}};
  std::mt19937_64 random(20261230);
  for (const auto& c : cases) {
    std::vector<Item> items(c.items);
    const std::uint64_t mask = c.bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << c.bits) - 1;
    for (std::uint32_t i = 0; i < items.size(); ++i) items[i] = {(random() * c.keysMultipleOf) & mask, i};
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });
    sortByRisingKey(std::span(items), c.bits, [](const Item& item) { return item.key; });
    EXPECT_EQ(items, expected) << c.items << " items of " << c.bits << " bits";
  }
}

TEST(RisingKeys, CountTheBitsOfTheHighestKey) {
  const struct {
    std::uint64_t highest;
    unsigned bits;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {2047, 11}, {2048, 12}, {~std::uint64_t{0}, 64}};
  for (const auto& [highest, bits] : cases) EXPECT_EQ(bitsOf(highest), bits) << highest;
}

}  // namespace
}  // namespace tolbrix::base
