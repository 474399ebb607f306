// The entry of the GENS DATA module: CHAINSTATUS 1 writes the open genealogy as a GD file set,
// 2 reads a GD file set into a new or an emptied genealogy. It returns with no genealogy open.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::exchange::gd {

inline constexpr std::string_view kGdModule = "TQ-GD";
inline constexpr std::int32_t kGdModuleNumber = 9;
inline constexpr std::int32_t kExportJob = 1;
inline constexpr std::int32_t kImportJob = 2;

void GdModule();
void GdExport();
void GdImport();

}  // namespace tolbrix::exchange::gd
