#include "engine/relations/pointer_index.h"

#include <algorithm>
#include <bit>

#include "engine/relations/reverse_at_search.h"

namespace tolbrix::engine {
namespace {

// Persons point to persons and relations to persons, so the loaded range of targets is kept to
// a few times the entries; the rare pointer beyond it (a damaged file) gets a list of its own.
std::int32_t loadedTargetRange(std::span<const PointerPair> pairs) {
  std::int32_t highest = 0;
  for (const PointerPair& pair : pairs) highest = std::max({highest, pair.first, pair.second});
  const auto cap = static_cast<std::int64_t>(std::max<std::size_t>(pairs.size() * 4, 1 << 16));
  return static_cast<std::int32_t>(std::min<std::int64_t>(highest, cap));
}

// Targets up to this, or four times the entries, keep their own lists in slots by number.
constexpr std::int64_t kSlottedTargets = 1 << 22;

// The puts without a search after which the reverse index is let go until the next search:
// enough that building it again, one pass over the pairs, costs less than they would have.
constexpr std::size_t kShortestRunOfPuts = 4096;
constexpr std::size_t kRunOfPutsPerPair = 8;  // a run of at least one put for this many pairs

constexpr int kWordBits = 64;

int reverseListsWaiting = 0;  // the ReverseListsAtFirstSearch guards alive

std::size_t wordOf(RecordNumber record) {
  return static_cast<std::size_t>(record) / kWordBits;
}

std::uint64_t bitOf(RecordNumber record) {
  return std::uint64_t{1} << (static_cast<unsigned>(record) % kWordBits);
}

}  // namespace

void RecordSet::insert(RecordNumber record) {
  const std::size_t word = wordOf(record);
  if (word >= words_.size()) words_.resize(word + 1, 0);
  if ((words_[word] & bitOf(record)) != 0) return;
  words_[word] |= bitOf(record);
  ++count_;
  lowestWord_ = std::min(lowestWord_, word);
}

void RecordSet::erase(RecordNumber record) {
  const std::size_t word = wordOf(record);
  if (word >= words_.size() || (words_[word] & bitOf(record)) == 0) return;
  words_[word] &= ~bitOf(record);
  --count_;
}

std::optional<RecordNumber> RecordSet::first(RecordNumber limit) const {
  if (count_ == 0) return std::nullopt;
  while (words_[lowestWord_] == 0) ++lowestWord_;
  const auto record = static_cast<RecordNumber>(
      lowestWord_ * kWordBits + static_cast<std::size_t>(std::countr_zero(words_[lowestWord_])));
  if (record > limit) return std::nullopt;
  return record;
}

std::int32_t RecordSet::count(RecordNumber limit) const {
  if (limit < 0) return 0;
  const std::size_t last = wordOf(limit);
  if (last >= words_.size()) return count_;
  std::int32_t found = 0;
  for (std::size_t word = lowestWord_; word < last; ++word) found += std::popcount(words_[word]);
  const std::uint64_t upToLimit = bitOf(limit) | (bitOf(limit) - 1);
  return found + std::popcount(words_[last] & upToLimit);
}

ReverseListsAtFirstSearch::ReverseListsAtFirstSearch() {
  ++reverseListsWaiting;
}

ReverseListsAtFirstSearch::~ReverseListsAtFirstSearch() {
  --reverseListsWaiting;
}

void PointerIndex::clear() {
  *this = PointerIndex();
}

void PointerIndex::load(std::span<const PointerPair> pairs) {
  clear();
  pairs_.assign(pairs.begin(), pairs.end());
  loaded_ = true;
  for (std::size_t i = 0; i < pairs_.size(); ++i)
    if (pairs_[i] == kDeletedPair) free_.insert(static_cast<RecordNumber>(i + 1));
  if (reverseListsWaiting > 0)
    reverseBehind_ = true;
  else
    build(reverse_);
}

// A counting sort by target: pairs are visited in record order, so each list comes out
// ascending, with a record twice when both its pointers name the target. The starts serve as
// the lists' write cursors, each ending where the next list starts, and are moved up one place
// after: one table looked at in random places instead of two.
void PointerIndex::build(Reverse& reverse) const {
  reverse = {};
  const std::int32_t range = loadedTargetRange(pairs_);
  const auto inRange = [range](std::int32_t target) { return target > 0 && target <= range; };
  auto& start = reverse.loadedStart;
  start.assign(static_cast<std::size_t>(range) + 2, 0);
  for (const PointerPair& pair : pairs_) {
    if (inRange(pair.first)) ++start[static_cast<std::size_t>(pair.first) + 1];
    if (inRange(pair.second)) ++start[static_cast<std::size_t>(pair.second) + 1];
  }
  for (std::size_t t = 1; t < start.size(); ++t) start[t] += start[t - 1];
  reverse.loadedRecords.resize(static_cast<std::size_t>(start.back()));
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    const auto record = static_cast<RecordNumber>(i + 1);
    for (const std::int32_t target : {pairs_[i].first, pairs_[i].second}) {
      if (inRange(target)) {
        reverse.loadedRecords[static_cast<std::size_t>(start[static_cast<std::size_t>(target)]++)] = record;
      } else if (target > 0) {
        reverse.changed[target].push_back(record);
      }
    }
  }
  // Each start now holds the end of its list: the start of the next.
  std::copy_backward(start.begin(), start.end() - 2, start.end() - 1);
  start[0] = 0;
}

PointerIndex::Reverse& PointerIndex::current() const {
  putsSinceSearch_ = 0;
  if (reverseBehind_) {
    build(reverse_);
    reverseBehind_ = false;
  }
  return reverse_;
}

PointerPair PointerIndex::get(RecordNumber record) const {
  if (record < 1 || record > size()) return {};
  return pairs_[static_cast<std::size_t>(record - 1)];
}

void PointerIndex::put(RecordNumber record, PointerPair pair) {
  if (record < 1) return;
  if (record > size()) pairs_.resize(static_cast<std::size_t>(record));
  PointerPair& stored = pairs_[static_cast<std::size_t>(record - 1)];
  if (stored == pair) return;
  if (!reverseBehind_ &&
      ++putsSinceSearch_ > std::max(kShortestRunOfPuts, pairs_.size() / kRunOfPutsPerPair)) {
    reverseBehind_ = true;
    reverse_ = {};
  }
  if (!reverseBehind_) {
    unlink(record, stored.first);
    unlink(record, stored.second);
  }
  if (stored == kDeletedPair) free_.erase(record);
  stored = pair;
  if (!reverseBehind_) {
    link(record, pair.first);
    link(record, pair.second);
  }
  if (pair == kDeletedPair) free_.insert(record);
}

const PointerIndex::Records* PointerIndex::ownList(std::int32_t target) const {
  const Reverse& reverse = reverse_;
  if (target > 0 && static_cast<std::size_t>(target) < reverse.ownSlot.size()) {
    if (const std::uint32_t slot = reverse.ownSlot[static_cast<std::size_t>(target)]; slot != 0)
      return &reverse.ownLists[slot - 1];
  }
  if (reverse.changed.empty()) return nullptr;
  const auto own = reverse.changed.find(target);
  return own == reverse.changed.end() ? nullptr : &own->second;
}

// Of the reverse index as it stands: a search asks current() first.
PointerIndex::Slice PointerIndex::recordsPointingTo(std::int32_t target) const {
  if (const Records* own = ownList(target)) return {own->data(), own->data() + own->size()};
  const Reverse& reverse = reverse_;
  if (target < 1 || static_cast<std::size_t>(target) + 1 >= reverse.loadedStart.size()) return {};
  const RecordNumber* base = reverse.loadedRecords.data();
  return {base + reverse.loadedStart[static_cast<std::size_t>(target)],
          base + reverse.loadedStart[static_cast<std::size_t>(target) + 1]};
}

// The reference holds until the next list is made.
PointerIndex::Records& PointerIndex::changeableList(std::int32_t target) {
  if (const Records* own = ownList(target)) return const_cast<Records&>(*own);
  const Slice loaded = recordsPointingTo(target);
  Records records(loaded.begin, loaded.end);
  Reverse& reverse = reverse_;
  if (target > std::max<std::int64_t>(std::int64_t{size()} * 4, kSlottedTargets))
    return reverse.changed.emplace(target, std::move(records)).first->second;
  const auto at = static_cast<std::size_t>(target);
  if (at >= reverse.ownSlot.size()) reverse.ownSlot.resize(at + 1, 0);
  reverse.ownLists.push_back(std::move(records));
  reverse.ownSlot[at] = static_cast<std::uint32_t>(reverse.ownLists.size());
  return reverse.ownLists.back();
}

void PointerIndex::unlink(RecordNumber record, std::int32_t target) {
  if (target < 1) return;
  Records& records = changeableList(target);
  const auto found = std::lower_bound(records.begin(), records.end(), record);
  if (found != records.end() && *found == record) records.erase(found);
}

void PointerIndex::link(RecordNumber record, std::int32_t target) {
  if (target < 1) return;
  Records& records = changeableList(target);
  records.insert(std::upper_bound(records.begin(), records.end(), record), record);
}

// Targets of 0 and below (nobody, deleted) are not in the reverse index: they are answered
// from the pairs themselves.
template <typename Keep>
std::vector<RecordNumber> PointerIndex::scan(RecordNumber limit, Keep keep) const {
  std::vector<RecordNumber> found;
  const RecordNumber last = std::min(limit, size());
  for (RecordNumber record = 1; record <= last; ++record) {
    keep(found, record, pairs_[static_cast<std::size_t>(record - 1)]);
  }
  return found;
}

std::vector<RecordNumber> PointerIndex::pointingTo(std::int32_t target, RecordNumber limit) const {
  if (target < 1) {
    return scan(limit, [target](std::vector<RecordNumber>& found, RecordNumber record, PointerPair pair) {
      if (pair.first == target) found.push_back(record);
      if (pair.second == target) found.push_back(record);
    });
  }
  current();
  const Slice slice = recordsPointingTo(target);
  return {slice.begin, std::upper_bound(slice.begin, slice.end, limit)};
}

std::vector<RecordNumber> PointerIndex::withPair(PointerPair wanted, RecordNumber limit) const {
  const std::int32_t key = wanted.first > 0 ? wanted.first : wanted.second;
  if (key < 1) {
    return scan(limit, [wanted](std::vector<RecordNumber>& found, RecordNumber record, PointerPair pair) {
      if (pair == wanted) found.push_back(record);
    });
  }
  std::vector<RecordNumber> found;
  for (const RecordNumber record : pointingTo(key, limit)) {
    if (get(record) == wanted && (found.empty() || found.back() != record)) found.push_back(record);
  }
  return found;
}

std::span<const RecordNumber> PointerIndex::pointingToAsBuilt(std::int32_t target) const {
  if (reverseBehind_) return {};
  const Slice slice = recordsPointingTo(target);
  return {slice.begin, slice.end};
}

void PointerIndex::prefetchPairs(std::span<const RecordNumber> records) const {
  for (const RecordNumber record : records)
    if (record >= 1 && record <= size()) __builtin_prefetch(&pairs_[static_cast<std::size_t>(record - 1)]);
}

std::optional<RecordNumber> PointerIndex::firstFree(RecordNumber limit) const {
  return free_.first(limit);
}

std::int32_t PointerIndex::freeCount(RecordNumber limit) const {
  return free_.count(limit);
}

}  // namespace tolbrix::engine
