#include "exchange/gd/gd_relation_numbers.h"

#include "exchange/gd/gd_records.h"

namespace tolbrix::exchange::gd {

std::optional<std::int32_t> RelationNumbers::numberOf(std::int32_t relation) {
  if (const auto known = numbers_.find(relation); known != numbers_.end()) return known->second;
  const auto number = static_cast<std::int32_t>(order_.size()) + 2;
  if (number > kLargestRecordNumber) return std::nullopt;
  order_.push_back(relation);
  numbers_[relation] = number;
  return number;
}

std::vector<std::int32_t> RelationNumbers::ofCouple(Couple couple) const {
  std::vector<std::int32_t> found = storedOf_(couple);
  if (const auto added = addedByCouple_.find(couple); added != addedByCouple_.end())
    found.insert(found.end(), added->second.begin(), added->second.end());
  return found;
}

std::optional<std::int32_t> RelationNumbers::add(Couple couple) {
  added_.push_back(couple);
  const std::int32_t relation = stored_ + static_cast<std::int32_t>(added_.size());
  addedByCouple_[couple].push_back(relation);
  for (const std::int32_t partner : {couple.first, couple.second})
    if (partner > 0) addedByPartner_[partner].push_back(relation);
  if (!numberOf(relation)) return std::nullopt;
  return relation;
}

std::vector<std::int32_t> RelationNumbers::addedWith(std::int32_t person) const {
  const auto added = addedByPartner_.find(person);
  return added == addedByPartner_.end() ? std::vector<std::int32_t>() : added->second;
}

Couple RelationNumbers::partnersOfAdded(std::int32_t relation) const {
  return added_.at(static_cast<std::size_t>(relation - stored_ - 1));
}

}  // namespace tolbrix::exchange::gd
