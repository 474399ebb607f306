// The last pass of an import: the file's INDI and FAM records become persons and relations of
// the open genealogy, each value in the field that its tag path is linked to, and each child
// gets the family's husband and wife as parents when the family's record is written. A pointer
// to a note or source record reads that record in its place.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gedcom/import/header_pass.h"
#include "gedcom/import/import_observer.h"
#include "gedcom/import/import_options.h"
#include "gedcom/import/input_lines.h"
#include "gedcom/import/tag_table.h"

namespace tolbrix::gedcom {

enum class LoadOutcome { Done, Stopped, Failed };

// A person whose father and mother came from two different families of the file, and who are
// now a couple in the genealogy that the file never made them.
struct MixedParents {
  std::int32_t person = 0;
  std::string id;    // the person's identifier in the file
  std::string name;  // given names and surname
  std::string fatherFamily, motherFamily;
};

// What the load changed or left out without a message of its own, for the end of the report.
struct LoadSummary {
  std::map<std::string, int> notTaken;  // by tag path: values of paths that no field takes
  int placesCut = 0;                    // places kept up to their first comma
  int memosCut = 0;                     // notes cut to what one memo keeps
  int unknownCharacters = 0;            // characters without a place in code page 437, now "?"
  std::vector<MixedParents> mixedParents;

  bool empty() const {
    return notTaken.empty() && placesCut == 0 && memosCut == 0 && unknownCharacters == 0 &&
           mixedParents.empty();
  }
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::Done;
  std::string failure;  // what could not be written, naming the file
  std::int32_t persons = 0;
  std::int32_t relations = 0;
  LoadSummary summary;
};

// The summary as lines of the report, in the module's language; none when nothing is to be said.
std::vector<std::string> summaryLines(const LoadSummary& summary);

[[nodiscard]] LoadResult loadRecords(InputLines& input, const HeaderPassResult& header,
                                     const TagPathTable& paths, const LoadSettings& settings,
                                     ImportObserver& observer);

}  // namespace tolbrix::gedcom
