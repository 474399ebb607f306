#include "engine/tables/record_counts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/model.h"
#include "engine/tables/table_files.h"

namespace tolbrix::engine {

std::string recordCounts() {
  std::string counts;
  for (int t = 1; t <= std::min(BESTAND.AANTALTABELLEN, kTableCount); ++t) {
    const auto& tabel = TABEL[static_cast<std::size_t>(t)];
    const std::int32_t living = tabel.AANTALRECORDS - tabel.AANTALGEWIST;
    if (!counts.empty()) counts += " + ";
    counts += std::to_string(living) + " " + TabelNaam(t, living == 1 ? 1 : 2, kNameInSentence);
  }
  return counts;
}

}  // namespace tolbrix::engine
