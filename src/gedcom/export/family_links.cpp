#include "gedcom/export/family_links.h"

#include <algorithm>

#include "engine/model.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"

namespace tolbrix::gedcom {
namespace {

std::pair<std::int32_t, std::int32_t> keyOf(PointerPair couple) {
  return {couple.first, couple.second};
}

// The records of a search by date. Sorting reads every record found, so a search that finds
// one record or none is not sorted.
std::vector<RecordNumber> byDate(int table, RecordNumber a, RecordNumber b, unsigned flags) {
  auto found = engine::RelatieZoek(table, a, b, flags);
  if (found.records.size() <= 1) return std::move(found.records);
  return engine::RelatieZoek(table, a, b, flags | engine::kSortByDate).records;
}

void appendOnce(std::vector<RecordNumber>& list, RecordNumber record) {
  if (std::find(list.begin(), list.end(), record) == list.end()) list.push_back(record);
}

}  // namespace

FamilyLinks::FamilyLinks(const RecordSet& persons, RecordNumber relationCount)
    : persons_(persons), relationCount_(relationCount) {}

std::optional<RecordNumber> FamilyLinks::familyOfCouple(PointerPair couple) const {
  const auto found = engine::RelatieZoek(engine::kRelations, couple.first, couple.second, engine::kExactPair);
  if (!found.records.empty()) return found.records.front();
  if (const auto made = newByCouple_.find(keyOf(couple)); made != newByCouple_.end()) return made->second;
  return std::nullopt;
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

std::optional<RecordNumber> FamilyLinks::parentFamily(PointerPair storedParents) {
  if (!persons_.contains(storedParents.first) && !persons_.contains(storedParents.second))
    return std::nullopt;
  if (const auto family = familyOfCouple(storedParents)) {
    families_.add(*family);
    return family;
  }
  return madeFamily(storedParents);
}

std::vector<RecordNumber> FamilyLinks::partnerFamilies(RecordNumber person) {
  std::vector<RecordNumber> written;
  for (const RecordNumber relation : byDate(engine::kRelations, person, 0, engine::kEitherPointer))
    appendOnce(written, relation);
  // Families made earlier in this export have no date; they follow the dated relations.
  if (const auto made = newByPartner_.find(person); made != newByPartner_.end())
    for (const RecordNumber family : made->second) appendOnce(written, family);

  std::vector<PointerPair> couples;
  for (const RecordNumber family : written) {
    families_.add(family);
    couples.push_back(partnersOf(family));
  }
  const auto children = engine::RelatieZoek(engine::kPersons, person, 0, engine::kEitherPointer);
  for (const RecordNumber child : children.records) {
    const PointerPair parents = engine::IndexFileGet(engine::kPersons, child);
    if (std::find(couples.begin(), couples.end(), parents) != couples.end()) continue;
    couples.push_back(parents);
    written.push_back(madeFamily(parents));
  }
  return written;
}

void FamilyLinks::keepBirthOrder(RecordNumber person, std::uint32_t key) {
  if (person < 1) return;
  const auto index = static_cast<std::size_t>(person);
  if (birthOrder_.size() <= index) birthOrder_.resize(index + 1);
  birthOrder_[index] = key;
}

std::vector<RecordNumber> FamilyLinks::childrenOf(PointerPair couple) const {
  std::vector<RecordNumber> inFile =
      engine::RelatieZoek(engine::kPersons, couple.first, couple.second, engine::kExactPair).records;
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
