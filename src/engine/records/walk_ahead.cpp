#include "engine/records/walk_ahead.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/model.h"
#include "engine/records/pointer_bytes.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"

namespace tolbrix::engine {
namespace {

// The relatives of a walked person that an output program reads with him: his parents, his
// children (as the index of pointers has them, the children of all his marriages) and his
// marriages, a few of each.
struct Relatives {
  std::array<RecordNumber, 2> parents{};
  std::span<const RecordNumber> children;
  std::span<const RecordNumber> marriages;
};

bool hasRelations() {
  return isTable(kRelations) && TABEL[kRelations].FILENUMMER > 0;
}

Relatives relativesOf(RecordNumber person) {
  constexpr std::size_t kMostChildren = 16, kMostMarriages = 4;
  const auto few = [](std::span<const RecordNumber> records, std::size_t most) {
    return records.first(std::min(records.size(), most));
  };
  Relatives relatives;
  if (person < 1) return relatives;
  const PointerIndex& persons = pointerIndexOf(kPersons);
  const PointerPair parents = persons.get(person);
  relatives.parents = {parents.first, parents.second};
  relatives.children = few(persons.pointingToAsBuilt(person), kMostChildren);
  if (hasRelations())
    relatives.marriages = few(pointerIndexOf(kRelations).pointingToAsBuilt(person), kMostMarriages);
  return relatives;
}

// Their places first: the entries of the kept records and the marriages' pairs of pointers;
// and the children's pairs, by which the search for a couple's children tells them apart.
void prefetchPlaces(const Relatives& relatives) {
  prefetchRecordPlaces(kPersons, relatives.parents);
  prefetchRecordPlaces(kPersons, relatives.children);
  pointerIndexOf(kPersons).prefetchPairs(relatives.children);
  if (relatives.marriages.empty()) return;
  prefetchRecordPlaces(kRelations, relatives.marriages);
  pointerIndexOf(kRelations).prefetchPairs(relatives.marriages);
}

// Then what the places say: the bytes of the persons and the marriages, the persons' privacy
// levels, and the places of the marriages' partners with their levels.
void prefetchBytes(const Relatives& relatives) {
  for (const std::span<const RecordNumber> persons :
       {std::span<const RecordNumber>(relatives.parents), relatives.children}) {
    prefetchRecords(kPersons, persons);
    prefetchPrivacyLevels(persons);
  }
  if (relatives.marriages.empty()) return;
  prefetchRecords(kRelations, relatives.marriages);
  const PointerIndex& index = pointerIndexOf(kRelations);
  for (const RecordNumber marriage : relatives.marriages) {
    const PointerPair pair = index.get(marriage);
    const std::array<RecordNumber, 2> partners{pair.first, pair.second};
    prefetchRecordPlaces(kPersons, partners);
    prefetchPrivacyLevels(partners);
  }
}

}  // namespace

void prefetchWalkAhead(int table, RecordNumber next, RecordNumber afterNext) {
  if (!keepingWide() || table != kPersons || !isTable(kPersons) || TABEL[kPersons].FILENUMMER <= 0) return;
  prefetchPlaces(relativesOf(afterNext));
  prefetchBytes(relativesOf(next));
}

}  // namespace tolbrix::engine
