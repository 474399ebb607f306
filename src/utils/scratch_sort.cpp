#include "utils/scratch_sort.h"

#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"
#include "sorting/external_sort.h"

namespace tolbrix::utils {
namespace {

engine::TabelType& persons() {
  return engine::TABEL[static_cast<std::size_t>(engine::BESTAND.TABELPERSONEN)];
}

}  // namespace

ScratchSort::~ScratchSort() {
  const int table = engine::BESTAND.TABELPERSONEN;
  if (table <= 0 || persons().HUIDIGEINDEX != kScratchSortIndex) return;
  engine::SortIndexKopSchrijf(table);
  engine::SortIndexWissen(table, kScratchSortIndex);
  engine::SortIndexOpenen(table, kStandardSortIndex);
}

bool ScratchSort::sortPersons(std::string definition) {
  base::Kleur(base::kPairMessage);
  std::int16_t mode = sorting::kEvaluatorVariant | sorting::kIntoIndexNine;
  sorting::SorteerIndexMaak(persons().SORTAANTAL, engine::BESTAND.TABELPERSONEN, definition, mode);
  base::Kleur(base::kPairScreen);
  return !definition.empty();
}

std::string currentPersonSort() {
  const auto table = static_cast<std::size_t>(engine::BESTAND.TABELPERSONEN);
  const auto index = static_cast<std::size_t>(persons().HUIDIGEINDEX);
  if (index > engine::kMaxSortIndexes) return {};
  return engine::fieldText(engine::CURRENT_GENEALOGY.sort[table][index]);
}

namespace {

std::int32_t personFieldType(int field) {
  const auto& fields = engine::fieldsOf(engine::BESTAND.TABELPERSONEN);
  if (field <= 0 || static_cast<std::size_t>(field) >= fields.size()) return 0;
  return fields[static_cast<std::size_t>(field)].VELDTYPE;
}

}  // namespace

bool isPersonMemoField(int field) {
  const std::int32_t type = personFieldType(field);
  return type == engine::kMemoLines || type == engine::kMemoLine;
}

bool isPersonDateField(int field) {
  const std::int32_t type = personFieldType(field);
  return type == engine::kDate || type == engine::kChangeDate;
}

std::string personFieldName(int field) {
  const auto& fields = engine::fieldsOf(engine::BESTAND.TABELPERSONEN);
  if (field <= 0 || static_cast<std::size_t>(field) >= fields.size()) return {};
  return engine::fieldText(fields[static_cast<std::size_t>(field)].VELDNAAM);
}

}  // namespace tolbrix::utils
