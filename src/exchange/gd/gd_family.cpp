#include "exchange/gd/gd_family.h"

#include <algorithm>

namespace tolbrix::exchange::gd {

NumberMap::NumberMap(std::int32_t count, const std::function<bool(std::int32_t)>& isLive, bool keepNumbers)
    : count_(std::max(count, 0)), map_(static_cast<std::size_t>(count_), 0) {
  std::int32_t running = 0;
  for (std::int32_t i = 2; i <= count_ + 1; ++i) {
    if (!isLive(i)) continue;
    running = keepNumbers ? i : running + 1;
    map_[static_cast<std::size_t>(i - 2)] = running;
  }
}

PersonReference personReference(std::int32_t gdPerson, const NumberMap& persons) {
  if (persons.inRange(gdPerson)) return {persons[gdPerson], false};
  return {0, gdPerson != 0};
}

Parents parentsOf(std::int32_t parentsRelation, const NumberMap& relations, const NumberMap& persons,
                  const std::function<RelationRecord(std::int32_t)>& readRelation) {
  Parents parents;
  if (parentsRelation == 0) return parents;
  if (!relations.inRange(parentsRelation)) {
    parents.relationOutsideFile = true;
    return parents;
  }
  if (relations[parentsRelation] == 0) return parents;
  const RelationRecord relation = readRelation(parentsRelation);
  parents.father = personReference(relation.number(RelationField::Husband), persons);
  parents.mother = personReference(relation.number(RelationField::Wife), persons);
  return parents;
}

namespace {

// Slots of the own record and of the continuation record, the last slot of the own record
// pointing to the continuation when the list does not fit.
template <typename Layout>
std::optional<Record<Layout>> spread(Record<Layout>& own, typename Layout::Field field, std::int32_t owner,
                                     std::span<const std::int32_t> numbers, std::size_t most,
                                     std::int32_t continuation) {
  const std::size_t perRecord = Layout::kReferences;
  const std::size_t n = std::min(numbers.size(), most);
  if (n <= perRecord) {
    for (std::size_t j = 0; j < n; ++j) own.setNumber(field, numbers[j], j);
    return std::nullopt;
  }
  for (std::size_t j = 0; j + 1 < perRecord; ++j) own.setNumber(field, numbers[j], j);
  own.setNumber(field, -continuation, perRecord - 1);
  Record<Layout> more;
  more.setText(Layout::kMark, std::string(1, kDeletionMark));
  more.setNumber(Layout::kContinued, owner);
  for (std::size_t j = perRecord - 1; j < n; ++j) more.setNumber(field, numbers[j], j - (perRecord - 1));
  return more;
}

}  // namespace

std::optional<PersonRecord> spreadRelations(PersonRecord& person, std::int32_t owner,
                                            std::span<const std::int32_t> relations,
                                            std::int32_t continuation) {
  return spread(person, PersonField::Relations, owner, relations, kMostRelations, continuation);
}

std::optional<RelationRecord> spreadChildren(RelationRecord& relation, std::int32_t owner,
                                             std::span<const std::int32_t> children,
                                             std::int32_t continuation) {
  return spread(relation, RelationField::Children, owner, children, kMostChildren, continuation);
}

}  // namespace tolbrix::exchange::gd
