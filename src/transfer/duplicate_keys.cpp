#include "transfer/duplicate_keys.h"

#include <algorithm>

#include "base/text/bytes.h"
#include "base/text/letter_case.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "transfer/record_conversion.h"
#include "transfer/trimming.h"

namespace tolbrix::transfer {

namespace {

constexpr unsigned kKeyRead = engine::kReadMemoText | engine::kWithoutMemoEnd | engine::kUnmasked;
constexpr unsigned kValueRead = engine::kReadMemoText | engine::kUnmasked;
constexpr std::int16_t kKeyDisplay = engine::kPersonReplacements | engine::kRelationReplacements;

std::string read(int field) {
  return field > 0 ? engine::VeldInhoudGet(engine::kPersons, field, kKeyRead).text : std::string();
}

}  // namespace

std::string SleutelMaak(const KeyRule& rule) {
  const engine::ScopedDisplayOptions keyDisplay(kKeyDisplay);
  if (rule.sameDefinition) {
    std::string key;
    bool any = false;
    for (std::size_t i = 0; i < rule.keyFields.size(); ++i) {
      const std::string text = base::UPCASE(read(rule.keyFields[i]));
      if (!rightTrimmed(text).empty()) any = true;
      if (i > 0) key += '|';
      key += text;
    }
    return any ? key : std::string();
  }
  const engine::BestandType& b = engine::BESTAND;
  const std::string sex = sexInTarget(read(b.VELDGESLACHT), rule.sourceLetters, rule.targetLetters);
  const std::string birth = read(b.VELDGEBOORTEDATUM);
  const std::string surname = rightTrimmed(read(b.VELDACHTERNAAM));
  const std::string given = rightTrimmed(read(b.VELDVOORNAAM));
  if (rightTrimmed(sex).empty() && rightTrimmed(birth).empty() && surname.empty() && given.empty()) return {};
  return base::UPCASE(sex) + base::MKL4(base::DatumGeldig(birth, dateLayoutOf(b))) +
         base::UPCASE(surname + given);
}

bool personDeleted() {
  if (engine::BESTAND.VELDVADER > 0)
    return engine::VeldInhoudGet(engine::kPersons, engine::BESTAND.VELDVADER, engine::kUnmasked).number == -1;
  return engine::RecordGewist(engine::kPersons);
}

std::string bufferedDisplayName() {
  return rightTrimmed(read(engine::BESTAND.VELDVOORNAAM)) + ", " +
         base::UPCASE(rightTrimmed(read(engine::BESTAND.VELDACHTERNAAM)));
}

std::string personDisplayName(std::int32_t person) {
  const engine::RecordGuard keep(engine::kPersons);
  engine::RecordLees(engine::kPersons, person);
  return bufferedDisplayName();
}

void NameCache::reserve(std::int32_t persons) {
  // A name such as "Johanna Wilhelmina, VAN DEN BERG" is some thirty letters.
  constexpr std::size_t kLettersPerName = 32;
  const auto count = static_cast<std::size_t>(std::max(persons, 0));
  inOrder_.reserve(count, count * kLettersPerName);
}

std::string_view NameCache::find(std::int32_t person) const {
  if (inOrder_.has(person)) return inOrder_[person];
  const auto other = others_.find(person);
  return other == others_.end() ? std::string_view() : std::string_view(other->second);
}

void NameCache::prefetch(const std::vector<std::int32_t>& persons) const {
  for (const std::int32_t person : persons) inOrder_.prefetchPlace(person);
  for (const std::int32_t person : persons) inOrder_.prefetchText(person);
}

const std::string& NameCache::keep(std::int32_t person, std::string name) {
  return others_.insert_or_assign(person, std::move(name)).first->second;
}

std::string cachedDisplayName(std::int32_t person, NameCache& names) {
  // A name is never empty: it holds at least the comma between given names and surname.
  if (const std::string_view known = names.find(person); !known.empty()) return std::string(known);
  return names.keep(person, personDisplayName(person));
}

void prefetchParentNames(const std::vector<std::int32_t>& persons, const NameCache& names) {
  std::vector<std::int32_t> parents;
  parents.reserve(persons.size() * 2);
  for (const std::int32_t person : persons) {
    const engine::PointerPair pair = engine::IndexFileGet(engine::kPersons, person);
    for (const std::int32_t parent : {pair.first, pair.second})
      if (parent > 0) parents.push_back(parent);
  }
  names.prefetch(parents);
}

std::vector<Comparison> candidateComparison(std::int32_t m, NameCache& names) {
  const auto& layout = engine::layoutOf(engine::kPersons);
  const engine::BestandType& b = engine::BESTAND;
  const int recordNumber = std::abs(engine::TABEL[engine::kPersons].VELDRECORDNUMMER);
  std::vector<Comparison> side(static_cast<std::size_t>(layout.fieldCount) + 1);
  for (int f = 1; f <= layout.fieldCount; ++f) {
    const engine::FieldValue value = engine::VeldInhoudGet(engine::kPersons, f, kValueRead);
    const int type = layout.fields[static_cast<std::size_t>(f)].VELDTYPE;
    Comparison& c = side[static_cast<std::size_t>(f)];
    if (f == recordNumber) {
      c = comparisonOf(std::to_string(m), false);
    } else if (f == b.VELDVADER || f == b.VELDMOEDER) {
      c = comparisonOf(value.number > 0 ? cachedDisplayName(value.number, names) : std::string("?"), false);
    } else {
      c = comparisonOf(value.text, type == engine::kMemoLines || type == engine::kMemoLine);
    }
  }
  return side;
}

}  // namespace tolbrix::transfer
