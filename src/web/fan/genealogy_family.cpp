#include "web/fan/genealogy_family.h"

#include <cstdlib>

#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "engine/tag_lookup.h"

namespace tolbrix::web::fan {
namespace {

constexpr unsigned kMemoAsText = engine::kReadMemoText | engine::kWithoutMemoEnd;
constexpr auto kReplacements =
    static_cast<std::int16_t>(engine::kPersonReplacements | engine::kRelationReplacements);

int personTable() {
  return engine::BESTAND.TABELPERSONEN;
}
int relationTable() {
  return engine::BESTAND.TABELHUWELIJKEN;
}

std::string field(int table, int number) {
  if (number == 0) return {};
  return engine::VeldInhoudGet(table, number, kMemoAsText).text;
}

// A person field for the tag, or 0 when the definition has none.
int personField(std::string_view tag) {
  const std::int32_t found = engine::KolomZoek(tag);
  return found > 0 ? found : 0;
}
// A relation field for the tag, as a positive number.
int relationField(std::string_view tag) {
  return std::abs(engine::KolomZoek(tag));
}

// The display options without the replacement fields, so that a missing date stays missing.
std::int16_t withoutReplacements() {
  return static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~kReplacements);
}

}  // namespace

GenealogyFamily::GenealogyFamily()
    : birthPlace_(personField("INDI BIRT PLAC")),
      baptismPlace_(personField("INDI CHR PLAC")),
      deathPlace_(personField("INDI DEAT PLAC")),
      burialPlace_(personField("INDI BURI PLAC")),
      marriagePlace_(relationField("FAM MARR PLAC")),
      churchPlace_(relationField("FAM ORDI PLAC")) {}

Parents GenealogyFamily::parents(RecordNumber person) const {
  if (person <= 0) return {};
  const engine::PointerPair pair = engine::IndexFileGet(personTable(), person);
  return {pair.first, pair.second};
}

PersonFacts GenealogyFamily::person(RecordNumber person) const {
  const int table = personTable();
  engine::RecordLees(table, person);
  const engine::BestandType& b = engine::BESTAND;
  PersonFacts facts;
  facts.givenNames = field(table, b.VELDVOORNAAM);
  facts.surname = field(table, b.VELDACHTERNAAM);
  const engine::ScopedDisplayOptions plain(withoutReplacements());
  facts.birthDate = field(table, b.VELDGEBOORTEDATUM);
  facts.baptismDate = field(table, b.VELDDOOPDATUM);
  facts.deathDate = field(table, b.VELDOVERLIJDENSDATUM);
  facts.burialDate = field(table, b.VELDBEGRAFENISDATUM);
  facts.birthPlace = field(table, birthPlace_);
  facts.baptismPlace = field(table, baptismPlace_);
  facts.deathPlace = field(table, deathPlace_);
  facts.burialPlace = field(table, burialPlace_);
  return facts;
}

std::optional<MarriageFacts> GenealogyFamily::marriage(Parents couple) const {
  const int table = relationTable();
  const engine::Relatives found =
      engine::RelatieZoek(table, couple.father, couple.mother, engine::kExactPair);
  if (found.records.empty()) return std::nullopt;
  engine::RecordLees(table, found.records.front());
  const engine::BestandType& b = engine::BESTAND;
  MarriageFacts facts;
  {
    const engine::ScopedDisplayOptions plain(withoutReplacements());
    facts.civilDate = field(table, b.VELDWETTELIJKDATUM);
    facts.churchDate = field(table, b.VELDKERKELIJKDATUM);
    facts.civilPlace = field(table, marriagePlace_);
    facts.churchPlace = field(table, churchPlace_);
  }
  const engine::ScopedDisplayOptions replaced(
      static_cast<std::int16_t>(engine::WEERGAVEOPTIES | kReplacements));
  facts.replacedChurchDate = field(table, b.VELDKERKELIJKDATUM);
  return facts;
}

std::vector<RecordNumber> GenealogyFamily::children(Parents couple) const {
  const engine::ScopedDisplayOptions undated(
      static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~static_cast<std::int16_t>(engine::kDatesAsText)));
  return engine::RelatieZoek(personTable(), couple.father, couple.mother, engine::kSortByDate).records;
}

}  // namespace tolbrix::web::fan
