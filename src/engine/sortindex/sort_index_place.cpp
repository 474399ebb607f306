#include "engine/sortindex/sort_index_place.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/text/bytes.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"

namespace tolbrix::engine {

bool placeSortIndex(int table, int target, const std::vector<std::int32_t>& entries,
                    const SortIndexTexts& texts) {
  const std::string work = SortIndexNaam(table, 0);
  if (work.empty()) return false;
  if (base::BestandBestaat(work)) (void)base::WissenBestand(work);
  const int file = base::OpenenBestand(work, "B", "RW", "RW");
  if (file == 0) return false;
  std::string bytes = base::MKL4(static_cast<std::int32_t>(entries.size()));
  for (const std::int32_t entry : entries) bytes += base::MKL4(entry);
  const bool written = base::writeBytes(file, bytes).ok();
  base::SluitenBestand(file);
  if (!written) {
    (void)base::WissenBestand(work);
    return false;
  }
  auto& tabel = TABEL[static_cast<std::size_t>(table)];
  if (target == tabel.HUIDIGEINDEX) {
    SortIndexKopSchrijf(table);
    SortIndexWissen(table, target);
  } else if (base::BestandBestaat(SortIndexNaam(table, target))) {
    (void)base::WissenBestand(SortIndexNaam(table, target));
  }
  (void)base::BestandHernoem(work, SortIndexNaam(table, target));
  tabel.AANTALINDEXEN = std::max(tabel.AANTALINDEXEN, target);
  const auto t = static_cast<std::size_t>(table);
  const auto k = static_cast<std::size_t>(target);
  // Set only now: emptying the old index above empties its texts and count as well.
  CURRENT_GENEALOGY.selection[t][k] = texts.selection;
  CURRENT_GENEALOGY.sort[t][k] = texts.sort;
  CURRENT_GENEALOGY.mark[t][k] = texts.mark;
  CURRENT_GENEALOGY.markCount[t][k] = static_cast<std::int32_t>(
      std::count_if(entries.begin(), entries.end(), [](std::int32_t e) { return e < 0; }));
  SortIndexOpenen(table, target);
  return true;
}

}  // namespace tolbrix::engine
