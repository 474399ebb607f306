// SORT PERSONS and SORT RELATIONS put a whole table's current sort index in the order of a key,
// or back in record-number order when the key is empty.
#include <string>

#include "base/io/swap_array.h"
#include "base/io/sysinfo.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "sorting/external_sort.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

constexpr std::int32_t kVariantKeys = 1;     // option bit: keys in their evaluator variant
constexpr std::int32_t kInCurrentIndex = 2;  // option bit: keep the current index, no fresh index 9
constexpr std::int16_t kShowForSorting = 1;
constexpr int kFreshIndexNine = -9;
constexpr std::int32_t kAncestorJobs[] = {6, 7};
constexpr std::int32_t kDescendantJobs[] = {8, 9};
constexpr std::int32_t kSortIndexOrderAncestors = 2;
constexpr std::int32_t kSortIndexOrderDescendants = 3;

std::string& sortDefinition(int table) {
  const auto index = static_cast<std::size_t>(engine::TABEL[static_cast<std::size_t>(table)].HUIDIGEINDEX);
  return engine::CURRENT_GENEALOGY.sort.at(static_cast<std::size_t>(table)).at(index);
}

// Rewrites the listed records in record-number order, every entry selected.
void recordNumberOrder(int table, std::int32_t options) {
  engine::SelectionArrays listed = engine::SelectieArraysVul(table, false);
  if ((options & kInCurrentIndex) == 0) {
    const auto& kept = engine::TABEL[static_cast<std::size_t>(table)];
    const std::string selection = engine::CURRENT_GENEALOGY.selection.at(static_cast<std::size_t>(table))
                                      .at(static_cast<std::size_t>(kept.HUIDIGEINDEX));
    engine::SortIndexOpenen(table, kFreshIndexNine);
    engine::CURRENT_GENEALOGY.selection.at(static_cast<std::size_t>(table))
        .at(static_cast<std::size_t>(engine::TABEL[static_cast<std::size_t>(table)].HUIDIGEINDEX)) =
        selection;
  }
  std::int32_t next = 0;
  const std::int32_t records = engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  for (std::int32_t record = 1; record <= records; ++record)
    if (base::ARRAYget(listed.all, record) != 0) engine::TQsortIndexPut(table, ++next, record);
  engine::truncateSortIndex(table, next);
  base::ArraySluiten(listed.all);  // no marked set was asked for: closing that would close every array
}

bool inJobs(const std::int32_t (&jobs)[2]) {
  return base::CHAINSTATUS == jobs[0] || base::CHAINSTATUS == jobs[1];
}

void sortTable(RecordRun& run, int table) {
  std::string key = run.text();
  const std::int32_t options = run.integer();
  if (run.failed() || table == 0) return;
  const std::int16_t display = engine::WEERGAVEOPTIES;
  engine::WEERGAVEOPTIES = static_cast<std::int16_t>(display | kShowForSorting);
  engine::SavedRecord buffer;
  engine::RecordBewaar(table, engine::SaveMode::Save, buffer);
  base::Kleur(base::kPairMessage);
  const bool byKey = key.find_first_not_of(' ') != std::string::npos;
  if (byKey) {
    std::int16_t mode =
        static_cast<std::int16_t>(((options & kVariantKeys) != 0 ? sorting::kEvaluatorVariant : 0) |
                                  ((options & kInCurrentIndex) != 0 ? 0 : sorting::kIntoIndexNine));
    sorting::SorteerIndexMaak(engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL, table, key, mode);
  } else {
    recordNumberOrder(table, options);
  }
  base::Kleur(base::kPairScreen);
  engine::RecordBewaar(table, engine::SaveMode::RestoreAndClear, buffer);
  engine::WEERGAVEOPTIES = display;
  // A sort given up with Esc, or a key that does not compile, leaves the index unlabelled.
  if (byKey && key.empty()) {
    run.end(RunEnd::Stop);
    return;
  }
  const auto end = key.find_last_not_of(' ');
  sortDefinition(table) = end == std::string::npos ? std::string{} : key.substr(0, end + 1);
  if (table != engine::BESTAND.TABELPERSONEN) return;
  if (inJobs(kAncestorJobs)) base::SYSINFO.KWVOLGORDEKEUZE = kSortIndexOrderAncestors;
  if (inJobs(kDescendantJobs)) base::SYSINFO.PARVOLGORDEKEUZE = kSortIndexOrderDescendants;
}

void sortPersons(RecordRun& run) {
  sortTable(run, engine::BESTAND.TABELPERSONEN);
}

void sortRelations(RecordRun& run) {
  sortTable(run, engine::BESTAND.TABELHUWELIJKEN);
}

}  // namespace

void addSortCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kSortPersons, sortPersons},
      {Opcode::kSortRelations, sortRelations},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
