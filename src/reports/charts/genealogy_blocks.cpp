#include "reports/charts/genealogy_blocks.h"

#include <cstdlib>

#include "base/io/sysinfo.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "pickers/record_sheet.h"

namespace tolbrix::reports {

Grid genealogyPersonBlock(const BlokSchema& schema, std::int32_t person, bool repeated,
                          std::int32_t relation) {
  const BlokVorm& block = schema.PERSOONBLOK;
  engine::RecordLees(engine::kRelations, relation);
  engine::RecordLees(engine::kPersons, person);
  Grid lines;
  BlokRegelsVul(lines, repeated ? BlockContext::RepeatedPerson : BlockContext::Person, block.BLOKHOOGTE,
                block.BLOKBREEDTE, block.VARIANTEN[repeated ? 1 : 0]);
  return lines;
}

Grid genealogyRelationBlock(const BlokSchema& schema, std::int32_t relation) {
  const BlokVorm& block = schema.RELATIEBLOK;
  engine::RecordLees(engine::kRelations, relation);
  Grid lines;
  BlokRegelsVul(lines, BlockContext::Relation, block.BLOKHOOGTE, block.BLOKBREEDTE, block.VARIANTEN[0]);
  return lines;
}

std::vector<std::int32_t> genealogyRelationsOfPair(std::int32_t a, std::int32_t b) {
  if (a <= 0 && b <= 0) return {};
  auto found = engine::RelatieZoek(engine::kRelations, a, b, engine::kExactPair).records;
  if (found.empty() && a != b)
    found = engine::RelatieZoek(engine::kRelations, b, a, engine::kExactPair).records;
  return found;
}

std::vector<std::int32_t> genealogyRelationsOf(std::int32_t person) {
  if (person <= 0) return {};
  return engine::RelatieZoek(engine::kRelations, person, 0, engine::kEitherPointer).records;
}

void showRecordSheet(std::int32_t record) {
  base::Kleur(base::kPairHelp);
  base::KaderTeken(1, 1, base::SYSINFO.INITREGELS, 80, base::kFrameClear);
  const int table = record < 0 ? engine::kRelations : engine::kPersons;
  engine::RecordLees(table, std::abs(record));  // the sheet shows the buffered record
  (void)pickers::VulTabelBlad(table, std::abs(record), "", pickers::kSheetShow);
}

}  // namespace tolbrix::reports
