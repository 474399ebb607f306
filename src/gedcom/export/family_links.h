// Which families the file holds and how persons and families point to each other. The
// genealogy keeps marriages as relation records and parents as pointers, while GEDCOM wants a
// family for every couple with children: a couple without a relation record gets a family of
// its own, numbered above the relation records, which exists only for this export. Such a
// family reads as an empty record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/relations/pointer_index.h"
#include "gedcom/export/field_values.h"

namespace tolbrix::gedcom {

using engine::PointerPair;
using engine::RecordNumber;

// How the pairs of the persons meet the pairs of the relations: which relation a child's
// parents have, which children a relation's couple has and who has children with a partner
// without a relation. Worked out once for an export by sorting both tables' pairs by couple,
// where a search per person or per family would jump through the index at every step. The
// answers are those of the pointer index's searches on the same pairs, up to the same counts.
class CoupleTable {
 public:
  CoupleTable(const engine::PointerIndex& persons, RecordNumber personCount,
              const engine::PointerIndex& relations, RecordNumber relationCount);

  // The first relation whose pair is exactly the child's pair, or 0.
  RecordNumber relationOfParents(RecordNumber child) const;
  // The persons whose pair is exactly the relation's pair, in record order.
  std::span<const RecordNumber> childrenOf(RecordNumber relation) const;
  // Whether the person is a parent of a child whose pair no relation has.
  bool hasCoupleWithoutRelation(RecordNumber person) const;

 private:
  struct Span {
    std::int32_t start = 0;
    std::int32_t count = 0;
  };
  std::vector<RecordNumber> parentsRelation_;  // by person record number
  std::vector<RecordNumber> children_;         // grouped by couple, each group in record order
  std::vector<Span> childrenOfRelation_;       // by relation record number
  std::vector<bool> withoutRelation_;          // by person record number
};

class FamilyLinks {
 public:
  FamilyLinks(const RecordSet& persons, RecordNumber relationCount);

  // The family of a child's stored parents, found or made; nothing when neither parent is in
  // the file.
  std::optional<RecordNumber> parentFamily(RecordNumber child, PointerPair storedParents);
  // The families of a person as a partner: the relations (and families made so far) in date
  // order, then a family for every other couple the person has children with.
  std::vector<RecordNumber> partnerFamilies(RecordNumber person);
  // The birth-order key of a person of the file (engine::birthOrderKey), kept while the person
  // is in the buffer, so that families can order their children without reading them again.
  void keepBirthOrder(RecordNumber person, std::uint32_t key);
  // The children of a family's stored couple that are in the file, by birth date and then
  // record number, as the search by date orders them.
  std::vector<RecordNumber> childrenOf(RecordNumber family, PointerPair couple) const;
  // The husband and wife of a family.
  PointerPair partnersOf(RecordNumber family) const;

  const RecordSet& families() const { return families_; }
  RecordNumber relationCount() const { return relationCount_; }
  RecordNumber lastFamily() const { return relationCount_ + static_cast<RecordNumber>(newFamilies_.size()); }

 private:
  // The person's relations as a search by date orders them.
  std::vector<RecordNumber> relationsByDate(RecordNumber person) const;
  void addFamiliesWithoutPartners();
  RecordNumber madeFamily(PointerPair couple);
  std::optional<RecordNumber> relationOfParents(RecordNumber child, PointerPair storedParents) const;
  void addCouplesWithoutRelation(RecordNumber person, std::vector<RecordNumber>& written);

  const RecordSet& persons_;
  RecordNumber relationCount_;
  const engine::PointerIndex& personPairs_;
  const engine::PointerIndex& relationPairs_;
  CoupleTable couples_;
  RecordSet families_;
  std::vector<std::uint32_t> birthOrder_;  // by person record number
  // By relation record number, the key (engine::marriageOrderKey) of each relation that a
  // partner shares with another relation: read once, in record order, before the persons are
  // written, where ordering a person's relations by date read each at a random place.
  std::vector<std::optional<std::uint32_t>> marriageOrder_;
  std::vector<PointerPair> newFamilies_;  // family relationCount_ + 1 + i
  std::map<std::pair<std::int32_t, std::int32_t>, RecordNumber> newByCouple_;
  std::map<std::int32_t, std::vector<RecordNumber>> newByPartner_;
};

}  // namespace tolbrix::gedcom
