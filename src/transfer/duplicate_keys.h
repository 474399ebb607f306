// The duplicate key of a person and the comparison values of a target person, read from the
// person in the current genealogy's buffer. Two persons are looked at as possible duplicates
// only when their keys are equal; the key is built from chosen fields between genealogies of
// one definition, and from sex, birth date, surname and given names between two definitions.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/model.h"
#include "transfer/person_texts.h"
#include "transfer/record_conversion.h"

namespace tolbrix::transfer {

struct KeyRule {
  bool sameDefinition = false;
  std::vector<int> keyFields;  // SLEUTELVELDEN, with the same definition
  // The sex letters of the target; the buffered person's letters are written as these.
  engine::BestandType sourceLetters;
  engine::BestandType targetLetters;
};

// SleutelMaak: the key of the buffered person; empty when it has nothing to go by.
std::string SleutelMaak(const KeyRule& rule);

// Whether the buffered person is deleted: its father field reads -1, or, without one, the
// record is a deleted record.
bool personDeleted();

// "Given, SURNAME" of a person of the current genealogy; the buffer is kept.
std::string personDisplayName(std::int32_t person);
// The same of the buffered person.
std::string bufferedDisplayName();

// Display names of persons already read, so that brothers and sisters read their parents once:
// those taken in a pass over all persons in number order, end to end, and any other read later.
class NameCache {
 public:
  void reserve(std::int32_t persons);
  // The name of the next person in number order.
  void addNext(std::string_view name) { inOrder_.add(name); }
  std::string_view find(std::int32_t person) const;  // the empty view when not known
  const std::string& keep(std::int32_t person, std::string name);
  // Asks memory for the names of these persons, which lie anywhere among a million.
  void prefetch(const std::vector<std::int32_t>& persons) const;

 private:
  NumberedTexts inOrder_;
  std::unordered_map<std::int32_t, std::string> others_;
};
std::string cachedDisplayName(std::int32_t person, NameCache& names);
// Asks memory for the names of the parents that the current genealogy's pointer index gives
// these persons.
void prefetchParentNames(const std::vector<std::int32_t>& persons, const NameCache& names);

// The comparison values of the buffered target person m, by target field.
std::vector<Comparison> candidateComparison(std::int32_t m, NameCache& names);

}  // namespace tolbrix::transfer
