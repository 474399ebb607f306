// Entries filed under a text key, for finding every entry of one key in record order. The keys
// lie end to end in blocks of text that never move, and the entries in one vector, sorted at the
// first look by the key's hash, the key itself and the record: a table of millions takes a dozen
// bytes an entry beside the entry and its key, where a map of keys would take a node and a list
// for each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"
#include "base/memory/rising_keys.h"
#include "check/facts.h"

namespace tolbrix::check {

template <typename Entry>
class KeyedTable {
 public:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t keyBlock = 0, keyAt = 0, keyLength = 0;
    Entry entry{};
  };

  // Room for this many entries, made at once rather than by doubling.
  void reserve(std::size_t entries) { slots_.reserve(entries); }

  void add(std::string_view key, Entry entry) {
    // A key lies in one block; a block is never moved, so the keys stay where they are.
    if (blocks_.empty() || blocks_.back().size() + key.size() > kBlock) {
      blocks_.emplace_back();
      blocks_.back().reserve(std::max(kBlock, key.size()));
    }
    base::LargePagedString& block = blocks_.back();
    slots_.push_back({hashOf(key), static_cast<std::uint32_t>(blocks_.size() - 1),
                      static_cast<std::uint32_t>(block.size()), static_cast<std::uint32_t>(key.size()),
                      std::move(entry)});
    block.append(key);
    sorted_ = false;
  }

  // The entries of exactly this key, in record order; valid until the next add.
  std::span<const Slot> group(std::string_view key) const {
    sort();
    const Slot wanted{hashOf(key), 0, 0, 0, {}};
    const auto below = [&](const Slot& slot, std::string_view k) {
      return slot.hash != wanted.hash ? slot.hash < wanted.hash : keyOf(slot) < k;
    };
    const auto above = [&](std::string_view k, const Slot& slot) {
      return slot.hash != wanted.hash ? wanted.hash < slot.hash : k < keyOf(slot);
    };
    const auto first = std::lower_bound(slots_.begin(), slots_.end(), key, below);
    const auto end = std::upper_bound(first, slots_.end(), key, above);
    return {first, end};
  }

  // The group of a record filed under this key, found from the record without a search; the
  // same as group(key).
  std::span<const Slot> groupOf(Record record, std::string_view key) const {
    sort();
    const auto at = static_cast<std::size_t>(record);
    if (record <= 0 || at >= groupOfRecord_.size() || groupOfRecord_[at] == kNoGroup) return group(key);
    const std::span<const Slot> found = groupAt(groupOfRecord_[at]);
    return keyOf(found.front()) == key ? found : group(key);
  }

  // How many keys are filed, and the entries of each in record order, the groups in no order of
  // their keys; valid until the next add.
  std::size_t groups() const {
    sort();
    return groupStarts_.empty() ? 0 : groupStarts_.size() - 1;
  }
  std::span<const Slot> groupAt(std::size_t g) const {
    sort();
    return {slots_.begin() + groupStarts_[g], slots_.begin() + groupStarts_[g + 1]};
  }

  // Puts the table in order now rather than at the first look, so that the room this takes for a
  // while is given back before what comes next takes its own.
  void settle() const { sort(); }

  // Where a group starts in the table, to tell groups apart.
  std::size_t positionOf(std::span<const Slot> group) const {
    return static_cast<std::size_t>(group.data() - slots_.data());
  }

 private:
  static constexpr std::size_t kBlock = base::kLargePageBytes;

  // Two keys of one hash are told apart by the keys themselves.
  static std::uint32_t hashOf(std::string_view key) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
  }
  std::string_view keyOf(const Slot& slot) const {
    return std::string_view(blocks_[slot.keyBlock]).substr(slot.keyAt, slot.keyLength);
  }

  static constexpr std::uint32_t kNoGroup = ~std::uint32_t{0};

  bool sameKey(const Slot& a, const Slot& b) const { return a.hash == b.hash && keyOf(a) == keyOf(b); }

  // The slots by hash, key and record. Sorting numbers of eight bytes moves far less than
  // sorting the slots, and compares no keys: a run of one hash is looked at only when it holds
  // two keys or its records came out of order, which is rare.
  void sort() const {
    if (sorted_) return;
    Order order = placesByHash();
    groupStarts_.clear();
    for (std::size_t first = 0, end = 0; first < order.size(); first = end) {
      end = first + 1;
      while (end < order.size() && hashIn(order[end]) == hashIn(order[first])) ++end;
      fileGroups(order.begin() + static_cast<std::ptrdiff_t>(first),
                 order.begin() + static_cast<std::ptrdiff_t>(end), first);
    }
    groupStarts_.push_back(static_cast<std::uint32_t>(slots_.size()));
    permute(order);
    fileGroupOfEachRecord();
    sorted_ = true;
  }

  const Slot& slotAt(std::uint64_t place) const { return slots_[indexIn(place)]; }

  using Order = base::LargePagedVector<std::uint64_t>;

  // The places of the slots by hash and then where they were filed. They are dealt from the
  // slots by their hash's first digit, each run in filing order, and each run is then ordered
  // by the rest of the hash, keeping that order: no room is taken beside the order but that of
  // one run.
  Order placesByHash() const {
    constexpr unsigned kRestBits = 21;
    constexpr std::uint64_t kRest = (std::uint64_t{1} << kRestBits) - 1;
    std::vector<std::size_t> starts((std::size_t{1} << (32 - kRestBits)) + 1, 0);
    for (const Slot& slot : slots_) ++starts[(slot.hash >> kRestBits) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    Order order(slots_.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < slots_.size(); ++i)
      order[next[slots_[i].hash >> kRestBits]++] = std::uint64_t{slots_[i].hash} << 32 | i;
    for (std::size_t run = 0; run + 1 < starts.size(); ++run)
      base::sortByRisingKey(std::span(order).subspan(starts[run], starts[run + 1] - starts[run]), kRestBits,
                            [](std::uint64_t place) { return hashIn(place) & kRest; });
    return order;
  }

  // The groups of one run of a hash, put in order of key and record first when they are not.
  template <typename Place>
  void fileGroups(Place first, Place end, std::size_t at) const {
    bool plain = true;
    for (Place p = first + 1; plain && p != end; ++p)
      plain =
          keyOf(slotAt(*p)) == keyOf(slotAt(*first)) && slotAt(p[-1]).entry.record < slotAt(*p).entry.record;
    groupStarts_.push_back(static_cast<std::uint32_t>(at));
    if (plain) return;
    std::sort(first, end, [this](std::uint64_t a, std::uint64_t b) {
      const Slot &x = slotAt(a), &y = slotAt(b);
      if (const int byKey = keyOf(x).compare(keyOf(y)); byKey != 0) return byKey < 0;
      return x.entry.record < y.entry.record;
    });
    for (Place p = first + 1; p != end; ++p)
      if (!sameKey(slotAt(p[-1]), slotAt(*p)))
        groupStarts_.push_back(static_cast<std::uint32_t>(at + (p - first)));
  }

  void fileGroupOfEachRecord() const {
    Record last = 0;
    for (const Slot& slot : slots_) last = std::max(last, slot.entry.record);
    groupOfRecord_.assign(static_cast<std::size_t>(last) + 1, kNoGroup);
    for (std::size_t g = 0; g + 1 < groupStarts_.size(); ++g) {
      for (std::size_t i = groupStarts_[g]; i < groupStarts_[g + 1]; ++i)
        groupOfRecord_[static_cast<std::size_t>(std::max(slots_[i].entry.record, 0))] =
            static_cast<std::uint32_t>(g);
    }
  }

  // A place in the order: the slot's hash in the high half, where it was filed in the low half.
  static std::size_t indexIn(std::uint64_t place) { return static_cast<std::size_t>(place & 0xFFFFFFFF); }
  static std::uint64_t hashIn(std::uint64_t place) { return place >> 32; }

  // Puts the slot that order names at each place, following each cycle of places once.
  void permute(base::LargePagedVector<std::uint64_t>& order) const {
    constexpr std::uint64_t kPlaced = ~std::uint64_t{0};
    for (std::size_t start = 0; start < order.size(); ++start) {
      if (order[start] == kPlaced) continue;
      Slot moving = std::move(slots_[start]);
      std::size_t at = start;
      for (std::size_t from = indexIn(order[at]); from != start; from = indexIn(order[at])) {
        slots_[at] = std::move(slots_[from]);
        order[at] = kPlaced;
        at = from;
      }
      slots_[at] = std::move(moving);
      order[at] = kPlaced;
    }
  }

  // The table is looked at in random places, from a record to its group: it lies in large pages.
  mutable base::LargePagedVector<Slot> slots_;
  std::vector<base::LargePagedString> blocks_;
  mutable base::LargePagedVector<std::uint32_t> groupStarts_;    // and the end of the last
  mutable base::LargePagedVector<std::uint32_t> groupOfRecord_;  // by record number
  mutable bool sorted_ = true;
};

}  // namespace tolbrix::check
