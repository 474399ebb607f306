// Compact stores for what a merge keeps of every person of two genealogies: one text per
// person number laid end to end in one block, and the persons grouped by equal duplicate key.
// A million persons take some tens of megabytes here, where a map of strings would take
// several hundred.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"

namespace tolbrix::transfer {

// Texts for the numbers 1, 2, 3, ... in that order.
class NumberedTexts {
 public:
  void reserve(std::size_t count, std::size_t bytes);
  // The text of the next number, size() + 1.
  void add(std::string_view text);
  std::int32_t size() const { return static_cast<std::int32_t>(ends_.size()) - 1; }
  bool has(std::int32_t number) const { return number >= 1 && number <= size(); }
  // Empty for a number that has no text.
  std::string_view operator[](std::int32_t number) const;
  // Hints that a number's text is about to be read: first where it lies, then, once that has
  // come, the text itself.
  void prefetchPlace(std::int32_t number) const;
  void prefetchText(std::int32_t number) const;

 private:
  // A merge looks up the names of parents and the keys of candidates anywhere among a million
  // persons, so the large stores lie in large pages.
  base::LargePagedString bytes_;
  base::LargePagedVector<std::uint32_t> ends_{0};  // where the text of each number ends; [0] is 0
};

// Person numbers by key, each key's persons in the order they were added (ascending numbers).
// The table holds numbers only: the key of a number is asked of `keyOf`, which must give the
// key that the number was added with for as long as the chains are used.
class KeyChains {
 public:
  using KeyOf = std::function<std::string_view(std::int32_t)>;
  KeyChains(KeyOf keyOf, std::size_t expected);

  // Adds a person with a non-empty key behind those with the same key; numbers grow.
  void add(std::int32_t number, std::string_view key);
  // The first person with this key, and the one after a person in its chain; 0 for none.
  std::int32_t first(std::string_view key) const;
  // A hint that the key is about to be added or looked up: its home slot lies anywhere.
  void prefetch(std::string_view key) const;
  std::int32_t next(std::int32_t number) const {
    return static_cast<std::size_t>(number) < next_.size() ? next_[static_cast<std::size_t>(number)] : 0;
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t head = 0;  // the chain's first person; 0 for an empty slot
    std::int32_t tail = 0;  // its last
  };
  std::size_t slotFor(std::string_view key, std::uint32_t hash) const;
  void grow();

  KeyOf keyOf_;
  base::LargePagedVector<Slot> slots_;  // open addressing, in large pages; the size is a power of two
  std::size_t used_ = 0;
  base::LargePagedVector<std::int32_t> next_;  // by person number
};

}  // namespace tolbrix::transfer
