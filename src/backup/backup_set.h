// A backup set: one genealogy's files, the shared definition it refers to, the preferred lists
// of its tables and the information file TOLBRIX.PBI that tells the restore where each came
// from, gathered flat in the staging folder. docs/formats/backup-sets.md describes the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::backup {

inline constexpr std::string_view kInformationFile = "TOLBRIX.PBI";

struct SetSources {
  std::string genealogy;  // the path without extension
  std::string description;
  std::string sharedDefinition;  // its full path; "" when the genealogy refers to none
  std::string sharedDescription;
  std::string sharedNameInSet;
  std::vector<std::string> preferredLists;  // per table from 1, its full path or ""
};

// The name a shared definition takes in the set: its own, or with ".DE!" when it would take
// the place of the genealogy's own definition file.
std::string sharedNameInSet(std::string_view genealogy, std::string_view sharedDefinition);

// Reads the genealogy's definition and finds what its set holds besides its own files.
SetSources setSources(std::string_view genealogy, std::string_view description);

// The lines of TOLBRIX.PBI, with the date as "DD-MM-YYYY" and the time as "hh:mm:ss".
std::vector<std::string> informationLines(const SetSources& sources, std::string_view date,
                                          std::string_view time);
// Writes TOLBRIX.PBI into the staging folder; a file that cannot be made is passed over.
void writeInformationFile(const SetSources& sources, std::string_view staging);

// Copies the set's members into the staging folder; the number of copies that failed.
int copySet(const SetSources& sources, std::string_view staging);

}  // namespace tolbrix::backup
