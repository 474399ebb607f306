#include "transfer/copy_screen.h"

#include <algorithm>

#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/program_state.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "transfer/port_screens.h"

namespace tolbrix::transfer {

namespace {

constexpr int kFirstBarRow = 20, kBarColumn = 20, kBarWidth = 56;

void clearTargetSortIndexes(TransferRun& run) {
  const std::int32_t saved = engine::PROGRAMMASTATUS;
  engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
  if (openSide(run.target, 0, 0)) {
    const Current target(run.target);
    engine::SortIndexKopSchrijf(0);
    engine::SortIndexWissen(0, 0);
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
  }
  engine::PROGRAMMASTATUS = saved;
}

}  // namespace

CopyOutcome copyShowingProgress(TransferRun& run) {
  clearWorkArea();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(kFirstBarRow, 3, 23, 78, base::kFrameSingle);
  {
    const Current target(run.target);
    for (int table = 1; table <= run.tablesToCopy(); ++table)
      base::PrintAt(kFirstBarRow + table, 5, engine::TabelNaam(table, 2, engine::kNamePadded));
  }
  const CopyProgress progress{[](int table, long done, long total) {
    base::Voortgangsbalk(kFirstBarRow + table, kBarColumn, kBarWidth, done, std::max(total, 1L), 0);
  }};
  CopyOutcome copied = TabellenOverzetten(run, progress);
  clearTargetSortIndexes(run);
  return copied;
}

}  // namespace tolbrix::transfer
