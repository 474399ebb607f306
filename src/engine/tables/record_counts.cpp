#include "engine/tables/record_counts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/model.h"
#include "engine/tables/file_survey.h"
#include "engine/tables/table_files.h"

namespace tolbrix::engine {

namespace {

std::string countsOf(const std::function<std::int64_t(int table)>& records) {
  std::string counts;
  for (int t = 1; t <= std::min(BESTAND.AANTALTABELLEN, kTableCount); ++t) {
    const auto& tabel = TABEL[static_cast<std::size_t>(t)];
    const std::int64_t living = std::max<std::int64_t>(0, records(t) - tabel.AANTALGEWIST);
    if (!counts.empty()) counts += " + ";
    counts += std::to_string(living) + " " + TabelNaam(t, living == 1 ? 1 : 2, kNameInSentence);
  }
  return counts;
}

}  // namespace

std::string recordCounts() {
  return countsOf([](int t) { return TABEL[static_cast<std::size_t>(t)].AANTALRECORDS; });
}

std::string recordCountsOnDisk(std::string_view baseName) {
  const FileSurvey survey = surveyFiles(baseName);
  // The deleted records that the tables counted lie among those written before.
  return countsOf([&survey](int t) {
    const std::int64_t counted = TABEL[static_cast<std::size_t>(t)].AANTALRECORDS;
    return std::min(counted, survey.tables[static_cast<std::size_t>(t - 1)].wholeRecords);
  });
}

}  // namespace tolbrix::engine
