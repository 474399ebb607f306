// The folders that the start-up fixes and every module completes names with. Each is a DOS
// path that ends in "\".
#pragma once

#include <string>

namespace tolbrix::base {

extern std::string RUNPATH;    // the language folder: the programs' texts; relative genealogy names
extern std::string CATPATH;    // the catalogue folder; RUNPATH when none is given
extern std::string LOCALPATH;  // the personal folder for sort indexes; RUNPATH when none is given
extern std::string TEMPPATH;   // temporary files

// The extensions, with their ".", of a genealogy's person and relation table files.
extern std::string EXTPER;
extern std::string EXTREL;

}  // namespace tolbrix::base
