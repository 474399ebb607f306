// Which families the file holds and how persons and families point to each other. The
// genealogy keeps marriages as relation records and parents as pointers, while GEDCOM wants a
// family for every couple with children: a couple without a relation record gets a family of
// its own, numbered above the relation records, which exists only for this export. Such a
// family reads as an empty record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/relations/pointer_index.h"
#include "gedcom/export/field_values.h"

namespace tolbrix::gedcom {

using engine::PointerPair;
using engine::RecordNumber;

class FamilyLinks {
 public:
  FamilyLinks(const RecordSet& persons, RecordNumber relationCount);

  // The family of a child's stored parents, found or made; nothing when neither parent is in
  // the file.
  std::optional<RecordNumber> parentFamily(PointerPair storedParents);
  // The families of a person as a partner: the relations (and families made so far) in date
  // order, then a family for every other couple the person has children with.
  std::vector<RecordNumber> partnerFamilies(RecordNumber person);
  // The birth-order key of a person of the file (engine::birthOrderKey), kept while the person
  // is in the buffer, so that families can order their children without reading them again.
  void keepBirthOrder(RecordNumber person, std::uint32_t key);
  // The children of a couple that are in the file, by birth date and then record number, as
  // the search by date orders them.
  std::vector<RecordNumber> childrenOf(PointerPair couple) const;
  // The husband and wife of a family.
  PointerPair partnersOf(RecordNumber family) const;

  const RecordSet& families() const { return families_; }
  RecordNumber relationCount() const { return relationCount_; }
  RecordNumber lastFamily() const { return relationCount_ + static_cast<RecordNumber>(newFamilies_.size()); }

 private:
  RecordNumber madeFamily(PointerPair couple);
  std::optional<RecordNumber> familyOfCouple(PointerPair couple) const;

  const RecordSet& persons_;
  RecordNumber relationCount_;
  RecordSet families_;
  std::vector<std::uint32_t> birthOrder_;  // by person record number
  std::vector<PointerPair> newFamilies_;   // family relationCount_ + 1 + i
  std::map<std::pair<std::int32_t, std::int32_t>, RecordNumber> newByCouple_;
  std::map<std::int32_t, std::vector<RecordNumber>> newByPartner_;
};

}  // namespace tolbrix::gedcom
