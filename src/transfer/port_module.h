// TQ-PORT, the transfer module: the export of records to another genealogy, the import from
// one, the take-over of a genealogy or of a whole installation, and the conversion of a
// genealogy to the standard definition. The mode comes in CHAINSTATUS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "transfer/port_runs.h"

namespace tolbrix::transfer {

inline constexpr std::string_view kPortModule = "TQ-PORT";
inline constexpr std::int32_t kPortModuleNumber = 4;

void PortModule();

// Puts a genealogy that a stopped import left half-filled in order (a half-written record cut
// off, its index files made anew) and gives what it then holds, "12 persons + 3 marriages";
// nothing when it could not. The start-up hands it in from the floor that opens genealogies.
using GenealogyPutInOrder = std::optional<std::string> (*)(const std::string& genealogy);
void setGenealogyPutInOrder(GenealogyPutInOrder putInOrder);

}  // namespace tolbrix::transfer
