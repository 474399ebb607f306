#include "transfer/record_maps.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "transfer/person_texts.h"

namespace tolbrix::transfer {

namespace {

NumberMap& mapOf(TransferRun& run, int table, std::int32_t records) {
  NumberMap& map = run.map.at(static_cast<std::size_t>(table));
  map.assign(static_cast<std::size_t>(std::max(records, 0)) + 1, 0);
  run.count.at(static_cast<std::size_t>(table)) = 0;
  return map;
}

// A source relation's couple as the person map sends it into the target; a partner below
// zero is merged onto the target person of that number.
struct MappedCouple {
  std::int32_t husband = 0, wife = 0;
  bool live = false;
  engine::PointerPair pair() const { return {std::abs(husband), std::abs(wife)}; }
};

std::uint64_t coupleKey(engine::PointerPair pair) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(pair.first)) << 32 |
         static_cast<std::uint32_t>(pair.second);
}

// For each live relation, the first live one before it whose couple maps onto the same pair;
// 0 for none. One sort, where a hash table of the couples waited for memory at each relation.
std::vector<std::int32_t> firstWithSameCouple(const std::vector<MappedCouple>& couples) {
  std::vector<std::pair<std::uint64_t, std::int32_t>> order;
  order.reserve(couples.size());
  for (std::size_t n = 1; n < couples.size(); ++n)
    if (couples[n].live) order.emplace_back(coupleKey(couples[n].pair()), static_cast<std::int32_t>(n));
  std::sort(order.begin(), order.end());
  std::vector<std::int32_t> first(couples.size(), 0);
  for (std::size_t i = 1; i < order.size(); ++i) {
    if (order[i].first != order[i - 1].first) continue;
    const std::int32_t before = order[i - 1].second;
    first[static_cast<std::size_t>(order[i].second)] =
        first[static_cast<std::size_t>(before)] != 0 ? first[static_cast<std::size_t>(before)] : before;
  }
  return first;
}

}  // namespace

void exportPersonMap(TransferRun& run, const std::vector<std::int32_t>& sortedPersons) {
  NumberMap& map = mapOf(run, engine::kPersons, run.source.records(engine::kPersons));
  std::int32_t& counted = run.count[engine::kPersons];
  const std::int32_t behind = run.target.records(engine::kPersons);
  std::int32_t position = 0;
  for (const std::int32_t entry : sortedPersons) {
    ++position;
    const std::int32_t person = std::abs(entry);
    if (person < 1 || static_cast<std::size_t>(person) >= map.size() ||
        map[static_cast<std::size_t>(person)] != 0)
      continue;
    map[static_cast<std::size_t>(person)] = run.keepNumbers ? person : position + behind;
    ++counted;
  }
}

void exportRelationMap(TransferRun& run, const std::vector<engine::PointerPair>& couples) {
  NumberMap& map = mapOf(run, engine::kRelations, static_cast<std::int32_t>(couples.size()));
  std::int32_t& counted = run.count[engine::kRelations];
  const std::int32_t behind = run.target.records(engine::kRelations);
  for (std::size_t r = 1; r <= couples.size(); ++r) {
    const engine::PointerPair couple = couples[r - 1];
    if (couple == engine::kDeletedPair) continue;
    const std::int32_t husband = couple.first > 0 ? run.element(engine::kPersons, couple.first) : 0;
    const std::int32_t wife = couple.second > 0 ? run.element(engine::kPersons, couple.second) : 0;
    if (husband <= 0 && wife <= 0) continue;
    ++counted;
    map[r] = run.keepNumbers ? static_cast<std::int32_t>(r) : counted + behind;
  }
}

void straightPersonMap(TransferRun& run, const std::vector<bool>& deleted, std::int32_t targetPersons,
                       ImportCounts& counts) {
  const auto persons = static_cast<std::int32_t>(deleted.size()) - 1;
  NumberMap& map = mapOf(run, engine::kPersons, persons);
  std::int32_t live = 0;
  for (std::int32_t k = 1; k <= persons; ++k) {
    if (deleted[static_cast<std::size_t>(k)]) continue;
    ++counts.added;
    ++live;
    map[static_cast<std::size_t>(k)] = (run.keepNumbers ? k : live) + targetPersons;
  }
  run.count[engine::kPersons] = counts.added;
}

bool personsDiffer(const std::vector<Comparison>& a, const std::vector<Comparison>& b, int fieldCount) {
  for (int f = 1; f <= fieldCount; ++f) {
    const auto i = static_cast<std::size_t>(f);
    const std::string none;
    const std::string& x = i < a.size() ? a[i].value : none;
    const std::string& y = i < b.size() ? b[i].value : none;
    if (x != y) return true;
  }
  return false;
}

namespace {

constexpr std::int32_t kPrefetchBatch = 512;
// How many persons ahead the home slot of a key is asked for.
constexpr std::int32_t kSlotAhead = 16;

// The persons of the next batch that have candidates among the target's own persons, and
// those candidates, so that their comparison values can be read together.
void prefetch(const DuplicateSearch& search, const KeyChains& byKey, std::int32_t first, std::int32_t last) {
  std::vector<SourcePerson> persons;
  persons.reserve(static_cast<std::size_t>(last - first + 1));
  for (std::int32_t k = first; k <= last; ++k) persons.push_back(search.sourcePerson(k));
  std::vector<std::int32_t> sources, targets;
  for (std::size_t i = 0; i < persons.size(); ++i) {
    if (i + kSlotAhead < persons.size()) byKey.prefetch(persons[i + kSlotAhead].key);
    const SourcePerson& person = persons[i];
    const std::int32_t k = first + static_cast<std::int32_t>(i);
    if (person.deleted || person.key.empty()) continue;
    std::int32_t m = byKey.first(person.key);
    if (m == 0) continue;
    sources.push_back(k);
    for (; m != 0; m = byKey.next(m))
      if (m <= search.targetPersons) targets.push_back(m);
  }
  search.prefetch(sources, targets);
}

}  // namespace

bool duplicatePersonMap(TransferRun& run, std::int32_t sourcePersons, const DuplicateSearch& search,
                        ImportCounts& counts) {
  NumberMap& map = mapOf(run, engine::kPersons, sourcePersons);
  const int fieldCount = run.target.fieldCount(engine::kPersons);
  // The source person of each new target number and its key, in number order.
  std::vector<std::int32_t> addedFrom;
  std::vector<std::string_view> addedKeys;
  const auto keyOf = [&](std::int32_t m) {
    return m <= search.targetPersons ? search.targetKey(m)
                                     : addedKeys[static_cast<std::size_t>(m - search.targetPersons - 1)];
  };
  // The persons of the target and those this run adds, by key, in ascending number.
  KeyChains byKey(keyOf, static_cast<std::size_t>(std::max(search.targetPersons, 0)));
  for (std::int32_t m = 1; m <= search.targetPersons; ++m) {
    if (m + kSlotAhead <= search.targetPersons) byKey.prefetch(search.targetKey(m + kSlotAhead));
    const std::string_view key = search.targetKey(m);
    if (!key.empty()) byKey.add(m, key);
    if (search.stopRequested && search.stopRequested()) return false;
  }
  std::int32_t lastNumber = search.targetPersons;
  for (std::int32_t k = 1; k <= sourcePersons; ++k) {
    if (search.prefetch && (k - 1) % kPrefetchBatch == 0)
      prefetch(search, byKey, k, std::min(sourcePersons, k + kPrefetchBatch - 1));
    const SourcePerson person = search.sourcePerson(k);
    if (person.deleted) continue;
    const std::int32_t limit = search.alsoWithinSource ? lastNumber : search.targetPersons;
    std::int32_t accepted = 0;
    bool identical = false;
    if (!person.key.empty()) {
      std::vector<Comparison> sourceSide;
      for (std::int32_t m = byKey.first(person.key); m != 0 && m <= limit; m = byKey.next(m)) {
        if (sourceSide.empty()) sourceSide = search.sourceComparison(k);
        const bool existing = m <= search.targetPersons;
        const std::vector<Comparison> candidateSide =
            existing
                ? search.targetComparison(m)
                : search.sourceComparison(addedFrom[static_cast<std::size_t>(m - search.targetPersons - 1)]);
        if (!personsDiffer(sourceSide, candidateSide, fieldCount)) {
          ++counts.identical;
          accepted = m;
          identical = true;
          break;
        }
        if (search.askOnDifference) {
          const Decision decision = search.decide({k, m, existing, &sourceSide, &candidateSide});
          if (decision == Decision::Stop) return false;
          if (decision == Decision::Different) continue;
        }
        ++counts.merged;
        accepted = m;
        break;
      }
    }
    if (accepted != 0) {
      map[static_cast<std::size_t>(k)] = identical ? accepted : -accepted;
    } else {
      ++counts.added;
      ++lastNumber;
      addedFrom.push_back(k);
      addedKeys.push_back(person.key);
      if (!person.key.empty()) byKey.add(lastNumber, person.key);
      map[static_cast<std::size_t>(k)] = lastNumber;
    }
    if (search.stopRequested && search.stopRequested()) return false;
  }
  run.count[engine::kPersons] = counts.merged + counts.added;
  return true;
}

void importRelationMap(
    TransferRun& run, const std::vector<engine::PointerPair>& sourceCouples,
    const std::function<std::vector<engine::RecordNumber>(engine::PointerPair)>& targetWithPair,
    bool alsoWithinSource, std::int32_t targetPersons, std::int32_t targetRelations, ImportCounts& counts) {
  NumberMap& map = mapOf(run, engine::kRelations, static_cast<std::int32_t>(sourceCouples.size()));
  std::int32_t& counted = run.count[engine::kRelations];
  auto existing = [&](std::int32_t person) { return person != 0 && person <= targetPersons; };
  std::vector<MappedCouple> couples(sourceCouples.size() + 1);
  for (std::size_t n = 1; n <= sourceCouples.size(); ++n) {
    const engine::PointerPair couple = sourceCouples[n - 1];
    if (couple.first == -1) continue;
    couples[n] = {couple.first > 0 ? run.element(engine::kPersons, couple.first) : 0,
                  couple.second > 0 ? run.element(engine::kPersons, couple.second) : 0, true};
  }
  const std::vector<std::int32_t> earlier = firstWithSameCouple(couples);
  for (std::size_t n = 1; n <= sourceCouples.size(); ++n) {
    if (!couples[n].live) continue;
    const std::int32_t h = couples[n].husband, w = couples[n].wife;
    const bool candidate = (existing(h) && existing(w)) || (existing(h) && w == 0) || (h == 0 && existing(w));
    std::int32_t element = 0;
    if (candidate && targetPersons >= 1) {
      const auto found = targetWithPair(couples[n].pair());
      if (!found.empty()) element = -found.front();
    }
    if (element == 0 && (alsoWithinSource || existing(h) || existing(w)) && earlier[n] != 0)
      element = -std::abs(map[static_cast<std::size_t>(earlier[n])]);
    if (element == 0) {
      ++counted;
      element = run.keepNumbers ? static_cast<std::int32_t>(n) : counted + targetRelations;
    }
    map[n] = element;
  }
  counts.newRelations = counted;
}

}  // namespace tolbrix::transfer
