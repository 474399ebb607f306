// The last pass of an import: the file's INDI and FAM records become persons and relations of
// the open genealogy, each value in the field that its tag path is linked to, and each child
// gets the family's husband and wife as parents when the family's record is written. A pointer
// to a note or source record reads that record in its place.
#pragma once

#include <cstdint>
#include <string>

#include "gedcom/import/header_pass.h"
#include "gedcom/import/import_observer.h"
#include "gedcom/import/import_options.h"
#include "gedcom/import/input_lines.h"
#include "gedcom/import/tag_table.h"

namespace tolbrix::gedcom {

enum class LoadOutcome { Done, Stopped, Failed };

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::Done;
  std::string failure;  // what could not be written, naming the file
  std::int32_t persons = 0;
  std::int32_t relations = 0;
};

[[nodiscard]] LoadResult loadRecords(InputLines& input, const HeaderPassResult& header,
                                     const TagPathTable& paths, const LoadSettings& settings,
                                     ImportObserver& observer);

}  // namespace tolbrix::gedcom
