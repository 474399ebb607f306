// The pointer pairs of one table's index file, held in memory with a reverse index, so that
// the records pointing to a person and the free records are found in time that follows the
// answer, not the file. The answers are those of a plain scan of the file: record order, and a
// record twice when both its pointers match.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/memory/large_pages.h"

namespace tolbrix::engine {

using RecordNumber = std::int32_t;

// A person's (father, mother) or a relation's (husband, wife); 0 is nobody.
struct PointerPair {
  std::int32_t first = 0;
  std::int32_t second = 0;
  bool operator==(const PointerPair&) const = default;
};

// The pair that marks a deleted record.
constexpr PointerPair kDeletedPair{-1, -1};

// A set of record numbers as one bit each, for the deleted records: filling a genealogy out of
// number order marks and clears up to millions of them, which a tree of nodes made a matter of
// allocations and cache misses.
class RecordSet {
 public:
  void insert(RecordNumber record);
  void erase(RecordNumber record);
  // The lowest record in the set, when there is one up to limit.
  std::optional<RecordNumber> first(RecordNumber limit) const;
  // How many records up to limit are in the set.
  std::int32_t count(RecordNumber limit) const;

 private:
  std::vector<std::uint64_t> words_;  // record r is bit r % 64 of word r / 64
  std::int32_t count_ = 0;
  mutable std::size_t lowestWord_ = 0;  // no word below it holds a record
};

class PointerIndex {
 public:
  // Takes the pairs of records 1, 2, ... in file order and builds the reverse index, or leaves it
  // for the first search while a ReverseListsAtFirstSearch lives.
  void load(std::span<const PointerPair> pairs);
  void clear();

  bool loaded() const { return loaded_; }
  void markLoaded() { loaded_ = true; }
  RecordNumber size() const { return static_cast<RecordNumber>(pairs_.size()); }

  // (0, 0) beyond the last entry.
  PointerPair get(RecordNumber record) const;
  // Grows the index when the record lies beyond it; the gap reads as (0, 0), as a file does.
  void put(RecordNumber record, PointerPair pair);

  // Records up to limit with a pointer equal to target, in record order; a record whose two
  // pointers both match stands twice.
  std::vector<RecordNumber> pointingTo(std::int32_t target, RecordNumber limit) const;
  // Records up to limit whose pair is exactly (first, second), in record order.
  std::vector<RecordNumber> withPair(PointerPair pair, RecordNumber limit) const;

  // For asking memory ahead: the records pointing to target as the reverse index stands, in
  // place and without building it again (nothing while puts have left it behind), and the
  // pairs of records that are about to be asked for.
  std::span<const RecordNumber> pointingToAsBuilt(std::int32_t target) const;
  void prefetchPairs(std::span<const RecordNumber> records) const;

  // The deleted records up to limit.
  std::optional<RecordNumber> firstFree(RecordNumber limit) const;
  std::int32_t freeCount(RecordNumber limit) const;

 private:
  using Records = std::vector<RecordNumber>;
  struct Slice {
    const RecordNumber* begin = nullptr;
    const RecordNumber* end = nullptr;
  };
  // The reverse index as built from the pairs: the records pointing to target t are
  // loadedRecords[loadedStart[t] .. loadedStart[t + 1]). A target that changes since, or lies
  // beyond the built range, has its own list, which then holds: in ownLists at ownSlot[t] - 1
  // (0 for none) while t is within a few times the entries, as every sound pointer is, so that
  // filling a genealogy of millions does not go through a hash table; in changed for the rare
  // pointer beyond. The loaded lists lie in large pages, as the pairs do: a walk over the
  // persons looks at both in random places, tens of megabytes of them at a million persons.
  struct Reverse {
    base::LargePagedVector<std::int32_t> loadedStart;
    base::LargePagedVector<RecordNumber> loadedRecords;
    std::vector<std::uint32_t> ownSlot;
    std::vector<Records> ownLists;
    std::unordered_map<std::int32_t, Records> changed;
  };

  // Builds the reverse index from the pairs, in one pass of a counting sort.
  void build(Reverse& reverse) const;
  // The reverse index, built again first when puts have left it behind.
  Reverse& current() const;
  Slice recordsPointingTo(std::int32_t target) const;
  const Records* ownList(std::int32_t target) const;
  Records& changeableList(std::int32_t target);
  void unlink(RecordNumber record, std::int32_t target);
  void link(RecordNumber record, std::int32_t target);
  template <typename Keep>
  std::vector<RecordNumber> scan(RecordNumber limit, Keep keep) const;

  bool loaded_ = false;
  base::LargePagedVector<PointerPair> pairs_;  // element 0 is record 1
  // Filling a genealogy puts a pair for every record and searches seldom, while keeping the
  // reverse index up to date at each put looks up the lists of two persons at random places.
  // So a long run of puts without a search lets the reverse index go, and the next search
  // builds it again from the pairs, in record order.
  mutable Reverse reverse_;
  mutable bool reverseBehind_ = false;
  mutable std::size_t putsSinceSearch_ = 0;
  RecordSet free_;
};

}  // namespace tolbrix::engine
