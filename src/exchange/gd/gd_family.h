// The family structure of a GD file set: how the import numbers the records it takes and finds
// a person's parents and a couple's partners, and how the export spreads a person's relations
// and a relation's children over a record and its continuation record.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "exchange/gd/gd_records.h"

namespace tolbrix::exchange::gd {

// New record numbers by GD record number (2 to count + 1); 0 for a record that is not taken.
class NumberMap {
 public:
  NumberMap() = default;
  // keepNumbers: each record keeps its GD number; else the live ones count 1, 2, 3 ...
  NumberMap(std::int32_t count, const std::function<bool(std::int32_t gdNumber)>& isLive, bool keepNumbers);
  std::int32_t count() const { return count_; }
  bool inRange(std::int32_t gdNumber) const { return gdNumber >= 2 && gdNumber <= count_ + 1; }
  std::int32_t operator[](std::int32_t gdNumber) const { return inRange(gdNumber) ? map_[gdNumber - 2] : 0; }

 private:
  std::int32_t count_ = 0;
  std::vector<std::int32_t> map_;
};

// A husband, wife, father or mother: the new number, and whether the reference lay outside the
// person file (which the report tells; a deleted person gives 0 without a word).
struct PersonReference {
  std::int32_t number = 0;
  bool outsideFile = false;
};
PersonReference personReference(std::int32_t gdPerson, const NumberMap& persons);

struct Parents {
  std::optional<PersonReference> father, mother;  // none: the fields stay empty
  bool relationOutsideFile = false;
};
// The parents through a person's parents' relation; a deleted relation counts as none.
Parents parentsOf(std::int32_t parentsRelation, const NumberMap& relations, const NumberMap& persons,
                  const std::function<RelationRecord(std::int32_t gdNumber)>& readRelation);

inline constexpr std::size_t kMostRelations = 5;
inline constexpr std::size_t kMostChildren = 29;

// Puts up to five relations into the person's record; the continuation record, when one is
// needed, takes relations 3 to 5 and the record number given.
std::optional<PersonRecord> spreadRelations(PersonRecord& person, std::int32_t owner,
                                            std::span<const std::int32_t> relations,
                                            std::int32_t continuation);
// Puts up to 29 children into the relation's record, 15 on to a continuation record.
std::optional<RelationRecord> spreadChildren(RelationRecord& relation, std::int32_t owner,
                                             std::span<const std::int32_t> children,
                                             std::int32_t continuation);

// Whether a GD number can be stored in a record.
constexpr bool fitsRecordNumber(std::int64_t gdNumber) {
  return gdNumber <= kLargestRecordNumber;
}

}  // namespace tolbrix::exchange::gd
