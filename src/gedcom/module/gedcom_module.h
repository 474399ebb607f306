// The entry of the GEDCOM module: CHAINSTATUS 1 exports the open genealogy, 2 imports a file.
// For the run the display options are cleared and privacy shows everything; both are put back
// afterwards, and the module always returns with no genealogy open.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::gedcom {

inline constexpr std::string_view kGedcomModule = "TQGEDCOM";
inline constexpr std::int32_t kGedcomModuleNumber = 8;
inline constexpr std::int32_t kExportJob = 1;
inline constexpr std::int32_t kImportJob = 2;

void GedcomModule();

// The two runs behind it.
void GEDCOMuitvoer();
void GEDCOMinvoer();

}  // namespace tolbrix::gedcom
