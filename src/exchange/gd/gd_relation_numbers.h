// The GD numbers of an export's relations. A relation is numbered when it is first needed, from
// GD relation 2 on; a couple with children but no relation of its own gets one that lives only
// here, numbered after the genealogy's stored relations, so the genealogy is never written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tolbrix::exchange::gd {

using Couple = std::pair<std::int32_t, std::int32_t>;  // husband and wife, or father and mother

class RelationNumbers {
 public:
  // The genealogy's relations of exactly that couple, in record order.
  using StoredOfCouple = std::function<std::vector<std::int32_t>(Couple)>;
  RelationNumbers(std::int32_t storedRelations, StoredOfCouple stored)
      : stored_(storedRelations), storedOf_(std::move(stored)) {}

  // The relation's GD number, given now when it has none; nullopt when it would pass 32767.
  std::optional<std::int32_t> numberOf(std::int32_t relation);
  // The couple's relations: the stored ones, then those added here.
  std::vector<std::int32_t> ofCouple(Couple couple) const;
  // A relation for a couple that has none; numbered at once.
  std::optional<std::int32_t> add(Couple couple);
  // The added relations in which the person is a partner.
  std::vector<std::int32_t> addedWith(std::int32_t person) const;
  bool isAdded(std::int32_t relation) const { return relation > stored_; }
  // The partners of an added relation.
  Couple partnersOfAdded(std::int32_t relation) const;
  // The relations by GD number: element i has GD number i + 2.
  const std::vector<std::int32_t>& order() const { return order_; }

 private:
  std::int32_t stored_;
  StoredOfCouple storedOf_;
  std::map<std::int32_t, std::int32_t> numbers_;
  std::vector<std::int32_t> order_;
  std::vector<Couple> added_;
  std::map<Couple, std::vector<std::int32_t>> addedByCouple_;
  std::map<std::int32_t, std::vector<std::int32_t>> addedByPartner_;
};

}  // namespace tolbrix::exchange::gd
