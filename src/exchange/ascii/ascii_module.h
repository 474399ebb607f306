// The entry of the ASCII module: CHAINSTATUS 1 exports the open genealogy to delimited files, 2
// imports such files into a new or an existing genealogy. It returns with no genealogy open.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::exchange::ascii {

inline constexpr std::string_view kAsciiModule = "TQASCII";
inline constexpr std::int32_t kAsciiModuleNumber = 11;
inline constexpr std::int32_t kExportJob = 1;
inline constexpr std::int32_t kImportJob = 2;

void AsciiModule();
void AsciiImport();

}  // namespace tolbrix::exchange::ascii
