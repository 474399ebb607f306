#include "engine/relations/pointer_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <span>

#include "engine/relations/reverse_at_search.h"

namespace tolbrix::engine {
namespace {

// What a plain scan of the pairs answers, record by record.
struct PlainScan {
  std::vector<PointerPair> pairs;

  void put(RecordNumber record, PointerPair pair) {
    if (record > static_cast<RecordNumber>(pairs.size())) pairs.resize(static_cast<std::size_t>(record));
    pairs[static_cast<std::size_t>(record - 1)] = pair;
  }
  std::vector<RecordNumber> pointingTo(std::int32_t target, RecordNumber limit) const {
    std::vector<RecordNumber> found;
    for (RecordNumber r = 1; r <= std::min<RecordNumber>(limit, static_cast<RecordNumber>(pairs.size()));
         ++r) {
      if (pairs[static_cast<std::size_t>(r - 1)].first == target) found.push_back(r);
      if (pairs[static_cast<std::size_t>(r - 1)].second == target) found.push_back(r);
    }
    return found;
  }
  std::int32_t freeCount(RecordNumber limit) const {
    std::int32_t count = 0;
    for (RecordNumber r = 1; r <= static_cast<RecordNumber>(pairs.size()); ++r)
      count += r <= limit && pairs[static_cast<std::size_t>(r - 1)] == kDeletedPair;
    return count;
  }
  std::optional<RecordNumber> firstFree(RecordNumber limit) const {
    for (RecordNumber r = 1; r <= std::min<RecordNumber>(limit, static_cast<RecordNumber>(pairs.size())); ++r)
      if (pairs[static_cast<std::size_t>(r - 1)] == kDeletedPair) return r;
    return std::nullopt;
  }
};

// Targets of every kind: nobody, deleted, the persons of a small file, and pointers far beyond
// it as a damaged file holds them.
std::int32_t someTarget(std::mt19937& random) {
  constexpr std::int32_t kFar[] = {0, -1, 70'000, 5'000'000, 2'147'483'647};
  if (random() % 8 == 0) return kFar[random() % std::size(kFar)];
  return static_cast<std::int32_t>(random() % 60) + 1;
}

// Loaded with its reverse lists built at once, or (as a transfer loads them) at the first search.
TEST(PointerIndex, AnswersAsAPlainScanThroughLoadsAndChanges) {
  for (unsigned seed = 1; seed <= 80; ++seed) {
    std::mt19937 random(seed);
    PlainScan plain;
    for (RecordNumber r = 1; r <= static_cast<RecordNumber>(random() % 50); ++r)
      plain.put(r, random() % 4 == 0 ? kDeletedPair : PointerPair{someTarget(random), someTarget(random)});
    PointerIndex index;
    {
      std::optional<ReverseListsAtFirstSearch> later;
      if (seed > 40) later.emplace();
      index.load(plain.pairs);
    }
    // Half the runs search straight after the load, before any put.
    if (seed % 2 == 0) {
      for (std::int32_t target = -1; target <= 61; ++target)
        ASSERT_EQ(index.pointingTo(target, 100), plain.pointingTo(target, 100)) << "seed " << seed;
    }
    for (int step = 0; step < 400; ++step) {
      const auto record = static_cast<RecordNumber>(random() % 70) + 1;
      const PointerPair pair =
          random() % 4 == 0 ? kDeletedPair : PointerPair{someTarget(random), someTarget(random)};
      index.put(record, pair);
      plain.put(record, pair);
      const std::int32_t target = someTarget(random);
      const auto limit = static_cast<RecordNumber>(random() % 80);
      ASSERT_EQ(index.pointingTo(target, limit), plain.pointingTo(target, limit))
          << "seed " << seed << " step " << step << " target " << target;
      ASSERT_EQ(index.freeCount(limit), plain.freeCount(limit)) << "seed " << seed << " step " << step;
      ASSERT_EQ(index.firstFree(limit), plain.firstFree(limit)) << "seed " << seed << " step " << step;
    }
    for (std::int32_t target = -1; target <= 61; ++target)
      ASSERT_EQ(index.pointingTo(target, 100), plain.pointingTo(target, 100)) << "seed " << seed;
  }
}

// A genealogy being filled puts thousands of pairs without a search between them; the index
// answers the search after such a run, and the puts after it, as if it had followed each put.
TEST(PointerIndex, AnswersAsAPlainScanAfterLongRunsOfPuts) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    PlainScan plain;
    PointerIndex index;
    if (seed % 2 == 0) {
      for (RecordNumber r = 1; r <= 40; ++r) plain.put(r, {someTarget(random), someTarget(random)});
      index.load(plain.pairs);
    }
    for (const int run : {5000, 3, 9000, 1, 4097, 4200}) {
      for (int step = 0; step < run; ++step) {
        const auto record = static_cast<RecordNumber>(random() % 90) + 1;
        const PointerPair pair =
            random() % 5 == 0 ? kDeletedPair : PointerPair{someTarget(random), someTarget(random)};
        index.put(record, pair);
        plain.put(record, pair);
      }
      for (std::int32_t target : {-1, 0, 1, 7, 33, 60, 70'000, 5'000'000, 2'147'483'647}) {
        ASSERT_EQ(index.pointingTo(target, 100), plain.pointingTo(target, 100))
            << "seed " << seed << " run " << run << " target " << target;
        ASSERT_EQ(index.pointingTo(target, 45), plain.pointingTo(target, 45)) << "seed " << seed;
        // Once a search has brought the reverse index up to date, the hints read it in place.
        if (target < 1) continue;
        const std::span<const RecordNumber> inPlace = index.pointingToAsBuilt(target);
        ASSERT_EQ(std::vector<RecordNumber>(inPlace.begin(), inPlace.end()), plain.pointingTo(target, 100))
            << "seed " << seed << " run " << run << " target " << target;
      }
      const PointerPair some = plain.pairs[static_cast<std::size_t>(random() % plain.pairs.size())];
      std::vector<RecordNumber> exact;
      for (RecordNumber r = 1; r <= static_cast<RecordNumber>(plain.pairs.size()); ++r)
        if (plain.pairs[static_cast<std::size_t>(r - 1)] == some) exact.push_back(r);
      ASSERT_EQ(index.withPair(some, 100), exact) << "seed " << seed << " run " << run;
      ASSERT_EQ(index.freeCount(100), plain.freeCount(100)) << "seed " << seed << " run " << run;
      ASSERT_EQ(index.firstFree(100), plain.firstFree(100)) << "seed " << seed << " run " << run;
    }
  }
}

}  // namespace
}  // namespace tolbrix::engine
