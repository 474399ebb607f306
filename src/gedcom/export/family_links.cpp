#include "gedcom/export/family_links.h"

#include <algorithm>
#include <numeric>

#include "base/memory/rising_keys.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"

namespace tolbrix::gedcom {
namespace {

std::pair<std::int32_t, std::int32_t> keyOf(PointerPair couple) {
  return {couple.first, couple.second};
}

void appendOnce(std::vector<RecordNumber>& list, RecordNumber record) {
  if (std::find(list.begin(), list.end(), record) == list.end()) list.push_back(record);
}

bool namesSomeone(PointerPair pair) {
  return pair.first > 0 || pair.second > 0;
}

// A record of a table under its pair, so that sorting brings each couple's records together.
// The partners are kept as unsigned numbers, in whose order the couple's key sorts them.
struct CoupleEntry {
  std::uint32_t first = 0, second = 0;
  RecordNumber record = 0;
  std::uint64_t couple() const { return std::uint64_t{first} << 32 | second; }
};

PointerPair coupleOf(std::uint64_t key) {
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32)),
          static_cast<std::int32_t>(static_cast<std::uint32_t>(key))};
}

// The records up to count whose pair names someone, by couple and then by record number. They
// are dealt in record order into runs by the first partner's leading bits, and each run is then
// ordered by the rest of the first and the second, keeping the record order of a couple: a few
// passes in order over the records and over each run, where putting each record under its
// partner wrote to random places of tables by person number, and no room is taken beside the
// list but that of one run.
std::vector<CoupleEntry> byCouple(const engine::PointerIndex& index, RecordNumber count) {
  const RecordNumber last = std::min(count, index.size());
  const auto forEachNamed = [&](const auto& visit) {
    for (RecordNumber record = 1; record <= last; ++record)
      if (const PointerPair pair = index.get(record); namesSomeone(pair))
        visit(CoupleEntry{static_cast<std::uint32_t>(pair.first), static_cast<std::uint32_t>(pair.second),
                          record});
  };
  constexpr unsigned kLeadingBits = 11;
  std::uint32_t highestFirst = 0;
  forEachNamed([&](const CoupleEntry& entry) { highestFirst = std::max(highestFirst, entry.first); });
  const unsigned firstBits = base::bitsOf(highestFirst);
  const unsigned restBits = firstBits > kLeadingBits ? firstBits - kLeadingBits : 0;
  const auto runOf = [restBits](const CoupleEntry& entry) { return std::size_t{entry.first} >> restBits; };
  std::vector<std::size_t> starts((std::size_t{highestFirst} >> restBits) + 2, 0);
  forEachNamed([&](const CoupleEntry& entry) { ++starts[runOf(entry) + 1]; });
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  std::vector<CoupleEntry> entries(starts.back());
  std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
  forEachNamed([&](const CoupleEntry& entry) { entries[next[runOf(entry)]++] = entry; });

  // Within a run, by the rest of the first partner and then the second: one key of both.
  const std::uint64_t restMask = (std::uint64_t{1} << restBits) - 1;
  const auto restAndSecond = [restMask](const CoupleEntry& entry) {
    return (entry.first & restMask) << 32 | entry.second;
  };
  for (std::size_t run = 0; run + 1 < starts.size(); ++run)
    base::sortByRisingKey(std::span(entries).subspan(starts[run], starts[run + 1] - starts[run]),
                          32 + restBits, restAndSecond);
  return entries;
}

std::size_t slots(RecordNumber count) {
  return static_cast<std::size_t>(std::max(count, 0)) + 1;
}

// The marriage keys of the relations up to count whose husband or wife has another relation
// (or is both partners of one): those a person's relations are ordered by. A person of more
// than personCount has none.
std::vector<std::optional<std::uint32_t>> keysOfSharedRelations(const engine::PointerIndex& relations,
                                                                RecordNumber count,
                                                                RecordNumber personCount) {
  const RecordNumber last = std::min(count, relations.size());
  std::vector<std::uint8_t> relationsOf(slots(personCount), 0);
  const auto place = [personCount](std::int32_t person) {
    return person > 0 && person <= personCount ? static_cast<std::size_t>(person) : 0;
  };
  for (RecordNumber record = 1; record <= last; ++record) {
    const PointerPair pair = relations.get(record);
    for (const std::int32_t partner : {pair.first, pair.second})
      if (const std::size_t at = place(partner); at != 0 && relationsOf[at] < 2) ++relationsOf[at];
  }
  std::vector<std::optional<std::uint32_t>> keys(slots(count));
  const engine::RecordGuard keepBuffer(engine::kRelations);
  for (RecordNumber record = 1; record <= last; ++record) {
    const PointerPair pair = relations.get(record);
    if (relationsOf[place(pair.first)] < 2 && relationsOf[place(pair.second)] < 2) continue;
    engine::RecordLeesVlag(engine::kRelations, record, engine::kSkipPrivacyLevel);
    keys[static_cast<std::size_t>(record)] = engine::marriageOrderKey();
  }
  return keys;
}

}  // namespace

CoupleTable::CoupleTable(const engine::PointerIndex& persons, RecordNumber personCount,
                         const engine::PointerIndex& relations, RecordNumber relationCount) {
  // The pairs are ordered before the answers take their room, as the ordering takes room of its
  // own for a while.
  const std::vector<CoupleEntry> children = byCouple(persons, personCount);
  const std::vector<CoupleEntry> marriages = byCouple(relations, relationCount);
  parentsRelation_.assign(slots(personCount), 0);
  childrenOfRelation_.assign(slots(relationCount), {});
  withoutRelation_.assign(slots(personCount), false);
  children_.reserve(children.size());
  const auto markParent = [this](std::int32_t parent) {
    if (parent > 0 && static_cast<std::size_t>(parent) < withoutRelation_.size())
      withoutRelation_[static_cast<std::size_t>(parent)] = true;
  };
  std::size_t marriage = 0;
  for (std::size_t first = 0; first < children.size();) {
    const std::uint64_t couple = children[first].couple();
    const auto start = static_cast<std::int32_t>(children_.size());
    std::size_t end = first;
    for (; end < children.size() && children[end].couple() == couple; ++end)
      children_.push_back(children[end].record);
    while (marriage < marriages.size() && marriages[marriage].couple() < couple) ++marriage;
    if (marriage < marriages.size() && marriages[marriage].couple() == couple) {
      for (std::size_t c = first; c < end; ++c)
        parentsRelation_[static_cast<std::size_t>(children[c].record)] = marriages[marriage].record;
      const Span span{start, static_cast<std::int32_t>(end - first)};
      for (std::size_t m = marriage; m < marriages.size() && marriages[m].couple() == couple; ++m)
        childrenOfRelation_[static_cast<std::size_t>(marriages[m].record)] = span;
    } else {
      markParent(coupleOf(couple).first);
      markParent(coupleOf(couple).second);
    }
    first = end;
  }
}

RecordNumber CoupleTable::relationOfParents(RecordNumber child) const {
  if (child < 1 || static_cast<std::size_t>(child) >= parentsRelation_.size()) return 0;
  return parentsRelation_[static_cast<std::size_t>(child)];
}

std::span<const RecordNumber> CoupleTable::childrenOf(RecordNumber relation) const {
  if (relation < 1 || static_cast<std::size_t>(relation) >= childrenOfRelation_.size()) return {};
  const Span span = childrenOfRelation_[static_cast<std::size_t>(relation)];
  return {children_.data() + span.start, static_cast<std::size_t>(span.count)};
}

bool CoupleTable::hasCoupleWithoutRelation(RecordNumber person) const {
  return person > 0 && static_cast<std::size_t>(person) < withoutRelation_.size() &&
         withoutRelation_[static_cast<std::size_t>(person)];
}

FamilyLinks::FamilyLinks(const RecordSet& persons, RecordNumber relationCount)
    : persons_(persons),
      relationCount_(relationCount),
      personPairs_(engine::pointerIndexOf(engine::kPersons)),
      relationPairs_(engine::pointerIndexOf(engine::kRelations)),
      couples_(personPairs_, engine::TABEL[engine::kPersons].AANTALRECORDS, relationPairs_, relationCount),
      marriageOrder_(keysOfSharedRelations(relationPairs_, relationCount,
                                           engine::TABEL[engine::kPersons].AANTALRECORDS)) {
  addFamiliesWithoutPartners();
}

// A relation without husband or wife, as the import keeps a family that names neither, belongs
// to no person and is reached by no link; it is written all the same, for its marriage and the
// other facts that it holds.
void FamilyLinks::addFamiliesWithoutPartners() {
  const RecordNumber last = std::min(relationCount_, relationPairs_.size());
  for (RecordNumber relation = 1; relation <= last; ++relation)
    if (relationPairs_.get(relation) == PointerPair{0, 0}) families_.add(relation);
}

std::vector<RecordNumber> FamilyLinks::relationsByDate(RecordNumber person) const {
  constexpr unsigned kEither = engine::kEitherPointer;
  std::vector<RecordNumber> found = engine::RelatieZoek(engine::kRelations, person, 0, kEither).records;
  if (found.size() <= 1) return found;
  const auto keyOf = [this](RecordNumber relation) {
    const auto at = static_cast<std::size_t>(relation);
    return at < marriageOrder_.size() ? marriageOrder_[at] : std::nullopt;
  };
  if (!std::all_of(found.begin(), found.end(),
                   [&](RecordNumber relation) { return keyOf(relation).has_value(); }))
    return engine::RelatieZoek(engine::kRelations, person, 0, kEither | engine::kSortByDate).records;
  std::sort(found.begin(), found.end(), [&keyOf](RecordNumber a, RecordNumber b) {
    return std::pair(*keyOf(a), a) < std::pair(*keyOf(b), b);
  });
  return found;
}

// The table answers for the child's parents as the index holds them; stored parents that
// differ from those are searched for.
std::optional<RecordNumber> FamilyLinks::relationOfParents(RecordNumber child,
                                                           PointerPair storedParents) const {
  if (personPairs_.get(child) == storedParents) {
    const RecordNumber relation = couples_.relationOfParents(child);
    return relation > 0 ? std::optional(relation) : std::nullopt;
  }
  const auto found =
      engine::RelatieZoek(engine::kRelations, storedParents.first, storedParents.second, engine::kExactPair);
  if (found.records.empty()) return std::nullopt;
  return found.records.front();
}

RecordNumber FamilyLinks::madeFamily(PointerPair couple) {
  newFamilies_.push_back(couple);
  const RecordNumber family = lastFamily();
  newByCouple_.emplace(keyOf(couple), family);
  for (const std::int32_t partner : {couple.first, couple.second})
    if (partner > 0) newByPartner_[partner].push_back(family);
  families_.add(family);
  return family;
}

std::optional<RecordNumber> FamilyLinks::parentFamily(RecordNumber child, PointerPair storedParents) {
  if (!persons_.contains(storedParents.first) && !persons_.contains(storedParents.second))
    return std::nullopt;
  if (const auto relation = relationOfParents(child, storedParents)) {
    families_.add(*relation);
    return relation;
  }
  if (const auto made = newByCouple_.find(keyOf(storedParents)); made != newByCouple_.end())
    return made->second;
  return madeFamily(storedParents);
}

std::vector<RecordNumber> FamilyLinks::partnerFamilies(RecordNumber person) {
  std::vector<RecordNumber> written;
  for (const RecordNumber relation : relationsByDate(person)) appendOnce(written, relation);
  // Families made earlier in this export have no date; they follow the dated relations.
  if (const auto made = newByPartner_.find(person); made != newByPartner_.end())
    for (const RecordNumber family : made->second) appendOnce(written, family);

  for (const RecordNumber family : written) families_.add(family);
  // Every child whose parents have a relation is a child of one of the person's relations.
  if (couples_.hasCoupleWithoutRelation(person)) addCouplesWithoutRelation(person, written);
  return written;
}

void FamilyLinks::addCouplesWithoutRelation(RecordNumber person, std::vector<RecordNumber>& written) {
  std::vector<PointerPair> couples;
  for (const RecordNumber family : written) couples.push_back(partnersOf(family));
  const auto children = engine::RelatieZoek(engine::kPersons, person, 0, engine::kEitherPointer);
  for (const RecordNumber child : children.records) {
    const PointerPair parents = personPairs_.get(child);
    if (std::find(couples.begin(), couples.end(), parents) != couples.end()) continue;
    couples.push_back(parents);
    written.push_back(madeFamily(parents));
  }
}

void FamilyLinks::keepBirthOrder(RecordNumber person, std::uint32_t key) {
  if (person < 1) return;
  const auto index = static_cast<std::size_t>(person);
  if (birthOrder_.size() <= index) birthOrder_.resize(index + 1);
  birthOrder_[index] = key;
}

std::vector<RecordNumber> FamilyLinks::childrenOf(RecordNumber family, PointerPair couple) const {
  std::vector<RecordNumber> inFile;
  if (family <= relationCount_ && namesSomeone(couple) && relationPairs_.get(family) == couple) {
    const std::span<const RecordNumber> children = couples_.childrenOf(family);
    inFile.assign(children.begin(), children.end());
  } else {
    inFile = engine::RelatieZoek(engine::kPersons, couple.first, couple.second, engine::kExactPair).records;
  }
  std::erase_if(inFile, [this](RecordNumber child) { return !persons_.contains(child); });
  // Every person of the file has had its key kept by the time a family is written.
  const auto key = [this](RecordNumber child) {
    return std::pair(birthOrder_.at(static_cast<std::size_t>(child)), child);
  };
  std::sort(inFile.begin(), inFile.end(), [&key](RecordNumber a, RecordNumber b) { return key(a) < key(b); });
  return inFile;
}

PointerPair FamilyLinks::partnersOf(RecordNumber family) const {
  if (family > relationCount_) return newFamilies_.at(static_cast<std::size_t>(family - relationCount_ - 1));
  return engine::IndexFileGet(engine::kRelations, family);
}

}  // namespace tolbrix::gedcom
