// Entries filed under a text key, for finding every entry of one key in record order. The keys
// lie end to end in one text and the entries in one vector, sorted at the first look by the
// key's hash, the key itself and the record: a table of millions takes a few dozen bytes an
// entry beyond the entry itself, where a map of keys would take a node and a list for each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::check {

template <typename Entry>
class KeyedTable {
 public:
  struct Slot {
    std::size_t hash = 0;
    std::size_t keyAt = 0;
    std::uint32_t keyLength = 0;
    Entry entry{};
  };

  void add(std::string_view key, Entry entry) {
    slots_.push_back({std::hash<std::string_view>{}(key), keys_.size(), static_cast<std::uint32_t>(key.size()),
                      std::move(entry)});
    keys_.append(key);
    sorted_ = false;
  }

  // The entries of exactly this key, in record order; valid until the next add.
  std::span<const Slot> group(std::string_view key) const {
    sort();
    const Slot wanted{std::hash<std::string_view>{}(key), 0, 0, {}};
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

  // Where a group starts in the table, to tell groups apart.
  std::size_t positionOf(std::span<const Slot> group) const {
    return static_cast<std::size_t>(group.data() - slots_.data());
  }

 private:
  std::string_view keyOf(const Slot& slot) const { return std::string_view(keys_).substr(slot.keyAt, slot.keyLength); }

  void sort() const {
    if (sorted_) return;
    std::sort(slots_.begin(), slots_.end(), [this](const Slot& a, const Slot& b) {
      if (a.hash != b.hash) return a.hash < b.hash;
      if (const int order = keyOf(a).compare(keyOf(b)); order != 0) return order < 0;
      return a.entry.record < b.entry.record;
    });
    sorted_ = true;
  }

  mutable std::vector<Slot> slots_;
  std::string keys_;
  mutable bool sorted_ = true;
};

}  // namespace tolbrix::check
