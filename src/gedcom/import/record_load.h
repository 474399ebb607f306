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

// A record of the file as the summary names it.
struct NamedRecord {
  bool person = true;  // else a family
  std::int32_t number = 0;
  std::string id;    // the record's identifier in the file
  std::string name;  // of a person: given names and surname
};

// A child that more than one family names with parents, who keeps those of one of them.
struct FamilyLeftOut {
  NamedRecord child;
  std::string kept;      // the identifier of the family whose parents the child has
  std::string leftOut;   // the family whose parents the child does not get
  std::string pedigree;  // how the file says the child belongs to that family, as it says it
};

// A family without husband or wife: the genealogy ties children to their parents, so these
// children are no longer brothers and sisters there.
struct FamilyWithoutPartners {
  NamedRecord family;
  std::vector<NamedRecord> children;
};

// A person or family whose identifier an earlier record of its kind carries: it is kept under a
// number of its own, and the links to the identifier lead to the first.
struct RepeatedRecord {
  NamedRecord record;
  std::int32_t first = 0;
};

// A link to a person or family that the file lacks, or of a person to himself, which the load
// leaves out: the record that holds it, its tag and the identifier it names.
struct DroppedLink {
  NamedRecord from;
  std::string tag;
  std::string to;
};

// What the load changed or left out without a message of its own, for the end of the report.
struct LoadSummary {
  std::map<std::string, int> notTaken;      // by tag path: values of paths that no field takes
  std::map<std::string, int> kindsLeftOut;  // by tag path: TYPE words of events kept without them
  std::map<std::string, int> unreferenced;  // by record tag: records that nothing points to
  int placesCut = 0;                        // places kept from their first part that is not empty
  int memosCut = 0;                         // notes cut to what one memo keeps
  int changedCharacters = 0;                // characters without a place in code page 437
  std::vector<NamedRecord> firstChanged;    // the first persons or families that held them
  std::vector<MixedParents> mixedParents;
  std::vector<FamilyLeftOut> familiesLeftOut;
  std::vector<FamilyWithoutPartners> withoutPartners;
  std::vector<RepeatedRecord> repeated;
  std::vector<DroppedLink> linksToMissing;
  std::vector<DroppedLink> ownChildren;  // partners whom their family names as its child too

  bool empty() const {
    return notTaken.empty() && kindsLeftOut.empty() && unreferenced.empty() && placesCut == 0 &&
           memosCut == 0 && changedCharacters == 0 && mixedParents.empty() && familiesLeftOut.empty() &&
           withoutPartners.empty() && repeated.empty() && linksToMissing.empty() && ownChildren.empty();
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
