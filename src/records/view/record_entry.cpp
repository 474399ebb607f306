// RecordInvoer: entering or changing one record through its form, writing it when the user
// saves, and keeping the sort indexes in order.
#include <string>

#include "base/io/fatal.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "records/form/record_form.h"
#include "records/outside_programs.h"
#include "records/screens.h"
#include "records/view/family.h"
#include "records/view/record_writes.h"
#include "records/view/sort_upkeep.h"
#include "texts/tq_main.h"

namespace tolbrix::records {
namespace {

using engine::kPersons;
using engine::kRelations;

// RecordInvoer's flags beside the form's own.
enum EntryFlag : std::int32_t {
  kEntryViewOnly = 0x80,
  kEntryPrepared = 0x100,  // with kEntryNew: the caller filled the buffer
  kEntryNew = 0x400,
  kEntryWithoutForm = 0x800,
};

engine::TabelType& tabel(int table) {
  return engine::TABEL[static_cast<std::size_t>(table)];
}

// A person with a sex letter who is a parent or a partner keeps that sex.
bool sexIsBound(std::int32_t record) {
  if (view::sexLetterOfBuffer().empty()) return false;
  if (!engine::RelatieZoek(kPersons, record, 0, engine::kEitherPointer).records.empty()) return true;
  return engine::BESTAND.AANTALTABELLEN >= kRelations &&
         !engine::RelatieZoek(kRelations, record, 0, engine::kEitherPointer).records.empty();
}

bool isDeleted(int table, std::int32_t record) {
  return record <= tabel(table).AANTALRECORDS && engine::IndexFileGet(table, record) == engine::kDeletedPair;
}

// Writes the accepted record and brings the sort indexes up to date; false when it was not written.
bool writeAccepted(int table, std::int32_t record, bool isNew) {
  const bool reusesDeleted = isNew && isDeleted(table, record);
  tabel(table).HUIDIGRECORD = record;
  if (!view::writeBuffer(table, record, view::Stamp::Unchanged)) return false;
  view::placeInSortIndexes(table, record, isNew ? view::Placement::New : view::Placement::Changed);
  if (reusesDeleted && tabel(table).AANTALGEWIST > 0) --tabel(table).AANTALGEWIST;
  return true;
}

}  // namespace

void RecordInvoer(std::int32_t table, std::int32_t record, std::int32_t flags, std::int32_t& written) {
  written = 0;
  if (table != engine::BESTAND.TABELPERSONEN && table != engine::BESTAND.TABELHUWELIJKEN)
    base::fatal("RecordInvoer", "Tabel", std::to_string(table));
  if ((flags & kEntryNew) != 0 && !engine::recordNumberFits(table, record)) {
    (void)base::showMessage({base::ProgTekst(txt::kTooManyForShortPointers)});
    return;
  }
  if ((flags & kEntryNew) != 0) {
    if ((flags & kEntryPrepared) == 0) engine::RecordNieuw(table);
    tabel(table).RECORDNUMMER = record;
  } else {
    engine::RecordLees(table, record);
  }
  const int rows = base::terminal().rows();
  if (table == kPersons && sexIsBound(record)) flags |= kFormSexLocked;

  FormRequest request{table, record, flags, {}, 1};
  while (true) {
    FormResult result;
    if ((flags & kEntryWithoutForm) != 0) {
      result.changed = true;
    } else {
      request.flags = flags;
      request.title = base::ProgTekst((flags & kEntryViewOnly) != 0 ? txt::kEntryFormViewOnlyTitle
                                                                    : txt::kEntryFormTitle);
      result = RecordFormulier(request);
      request.position = result.position;
    }
    const bool mayWrite = (flags & kEntryViewOnly) == 0;
    if (result.changed && mayWrite && writeAccepted(table, record, (flags & kEntryNew) != 0)) {
      written = -1;
      flags &= ~kEntryNew;
    }
    if (!result.externalPrograms) break;
    ShellMenu(table, base::SYSINFO.INITREGELS, 0);
  }
  base::SchermBreedte(base::kScreenColumns, rows, 0);
}

}  // namespace tolbrix::records
