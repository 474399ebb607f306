#include "records/view/linking.h"

#include <algorithm>
#include <string>

#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/sortindex/sort_index.h"
#include "records/view/family.h"
#include "records/view/record_writes.h"

namespace tolbrix::records::view {
namespace {

using engine::kPersons;
using engine::kRelations;

// Fills an empty pointer field with a known person; true when it did.
bool fillIfEmpty(int table, int field, RecordNumber person) {
  if (field == 0 || person <= 0 || pointerIn(table, field) != 0) return false;
  setPointer(table, field, person);
  return true;
}

}  // namespace

RecordNumber newRecordNumber(int table) {
  engine::RecordNieuw(table);
  const engine::TabelType& tabel = engine::TABEL[static_cast<std::size_t>(table)];
  if (tabel.AANTALGEWIST > 0) {
    if (const engine::FreeRecords free = engine::VrijRecordZoek(table); free.first > 0) return free.first;
  }
  return tabel.AANTALRECORDS + 1;
}

void PersoonNieuw(ViewState& view) {
  view.person = newRecordNumber(kPersons);
}

void RelatieNieuw(ViewState& view) {
  view.marriage = newRecordNumber(kRelations);
}

bool PersoonSchrijf(const ViewState& view) {
  return writeBuffer(kPersons, view.person, Stamp::Today);
}

bool RelatieSchrijf(const ViewState& view) {
  return writeBuffer(kRelations, view.marriage, Stamp::Today);
}

void setText(int table, int field, const std::string& text) {
  if (field != 0) (void)engine::VeldInhoudPut(table, field, text);
}

bool isLivingRecord(int table, RecordNumber record) {
  if (record < 1 || record > engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS) return false;
  const engine::PointerPair pair = engine::IndexFileGet(table, record);
  return pair.first != -1 && pair.second != -1;
}

RecordNumber firstInSortOrder(int table) {
  const std::int32_t count = engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
  for (std::int32_t position = 1; position <= count; ++position)
    if (const RecordNumber record = engine::TQsortIndexGet(table, position); record != 0) return record;
  return 0;
}

void setPointer(int table, int field, RecordNumber record) {
  if (field == 0) return;
  (void)engine::VeldInhoudPut(table, field, std::to_string(std::max(record, 0)));
}

RecordNumber pointerIn(int table, int field) {
  return field == 0 ? 0 : engine::VeldInhoudGet(table, field, engine::kUnmasked).number;
}

bool PartnersAanvullen(const ViewState& view, const Couple& couple) {
  engine::RecordLees(kRelations, view.marriage);
  const bool husband = fillIfEmpty(kRelations, engine::BESTAND.VELDMAN, couple.man);
  const bool wife = fillIfEmpty(kRelations, engine::BESTAND.VELDVROUW, couple.woman);
  return (husband || wife) && RelatieSchrijf(view);
}

bool OudersAanvullen(ViewState& view, RecordNumber father, RecordNumber mother) {
  const RecordNumber mainPerson = view.person;
  bool written = false;
  for (const Child& child : view.children) {
    engine::RecordLees(kPersons, child.person);
    const bool gotFather = fillIfEmpty(kPersons, engine::BESTAND.VELDVADER, father);
    const bool gotMother = fillIfEmpty(kPersons, engine::BESTAND.VELDMOEDER, mother);
    if (!gotFather && !gotMother) continue;
    view.person = child.person;
    written = PersoonSchrijf(view) || written;
  }
  view.person = mainPerson;
  PartnersKinderenLaden(view);
  return written;
}

}  // namespace tolbrix::records::view
