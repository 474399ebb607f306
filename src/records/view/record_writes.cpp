#include "records/view/record_writes.h"

#include <optional>
#include <string>

#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/ui/messages.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "texts/tq_main.h"

namespace tolbrix::records::view {

void stampChangeDate(int table) {
  const std::int32_t field = engine::TABEL[static_cast<std::size_t>(table)].VELDWIJZIGDATUM;
  if (field == 0) return;
  std::string format;
  const std::string today = base::DatumNorm(format, engine::fileDateLayout(), engine::DATUMVANDAAG);
  (void)engine::VeldInhoudPut(table, field, today);
}

namespace {

// A save is done once the disk has it; one that is not leaves the table as its files are.
engine::RecordWrite saveToDisk(int table, std::int32_t record) {
  const std::int32_t kept = engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  engine::RecordWrite written = engine::RecordSchrijf(table, record);
  if (written) {
    if (platform::Status flushed = engine::TabelFlush(table); !flushed)
      written = {engine::WriteOutcome::Failed, flushed.error()};
  }
  if (written.outcome == engine::WriteOutcome::Failed) engine::forgetUnwrittenRecords(table, kept);
  return written;
}

void tellNotWritten(const platform::Error& error) {
  (void)base::showMessage({base::ProgTekst(txt::kRecordNotWritten), error.message});
}

}  // namespace

bool flushChange() {
  // Both tables are handed over even when one fails, and the first failure is told.
  std::optional<platform::Error> failed;
  for (const int table : {engine::kPersons, engine::kRelations}) {
    if (platform::Status flushed = engine::TabelFlush(table); !flushed && !failed) failed = flushed.error();
  }
  if (failed) tellNotWritten(*failed);
  return !failed;
}

bool writeBuffer(int table, std::int32_t record, Stamp stamp) {
  if (stamp == Stamp::Today) stampChangeDate(table);
  const engine::RecordWrite written = saveToDisk(table, record);
  switch (written.outcome) {
    case engine::WriteOutcome::Written:
      return true;
    case engine::WriteOutcome::BeyondShortPointers:
      (void)base::showMessage({base::ProgTekst(txt::kTooManyForShortPointers)});
      return false;
    case engine::WriteOutcome::Failed:
      tellNotWritten(written.error);
      return false;
  }
  return false;
}

}  // namespace tolbrix::records::view
