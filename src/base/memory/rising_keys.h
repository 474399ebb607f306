// Ordering a million items by a number: a sort by compares takes some twenty rounds of compares
// an item at a million and more as the table grows, each at a random place once the table no
// longer fits the processor's caches. Sorting by the number's digits takes a few passes in
// order over the items whatever their count, each item dealt into one of 2,048 runs.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "base/memory/large_pages.h"

namespace tolbrix::base {

// Puts the items in rising order of key(item), which is below 2^bits; items of one key keep
// their order. Takes room for a copy of the items while it works, in pages of its own that go
// back to the system when it ends, so that a job's peak is not kept by the allocator's free room.
template <typename T, typename Key>
void sortByRisingKey(std::span<T> items, unsigned bits, const Key& key) {
  constexpr unsigned kDigitBits = 11;
  constexpr std::size_t kRuns = std::size_t{1} << kDigitBits;
  if (items.size() < 2 || bits == 0) return;
  // Fewer items than runs are sorted by compares: dealing them would mostly count empty runs.
  if (items.size() < kRuns) {
    std::stable_sort(items.begin(), items.end(), [&key](const T& a, const T& b) { return key(a) < key(b); });
    return;
  }
  LargePagedVector<T> dealt(items.size());
  std::span<T> from = items, to = dealt;
  for (unsigned shift = 0; shift < bits; shift += kDigitBits) {
    const auto digit = [&](const T& item) {
      return static_cast<std::size_t>(key(item) >> shift) & (kRuns - 1);
    };
    std::array<std::size_t, kRuns> starts{};
    for (const T& item : from) ++starts[digit(item)];
    // A digit that every item shares leaves the order as it is.
    if (starts[digit(from.front())] == from.size()) continue;
    std::size_t next = 0;
    for (std::size_t& start : starts) next += std::exchange(start, next);
    for (const T& item : from) to[starts[digit(item)]++] = item;
    std::swap(from, to);
  }
  if (from.data() != items.data()) std::copy(from.begin(), from.end(), items.begin());
}

// How many bits the numbers up to highest take.
inline unsigned bitsOf(std::uint64_t highest) {
  return static_cast<unsigned>(std::bit_width(highest));
}

}  // namespace tolbrix::base
