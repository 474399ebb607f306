// TQ-PORT, the transfer module: the export of records to another genealogy, the import from
// one, the take-over of a genealogy or of a whole installation, and the conversion of a
// genealogy to the standard definition. The mode comes in CHAINSTATUS.
#pragma once

#include <cstdint>
#include <string_view>

#include "transfer/port_runs.h"

namespace tolbrix::transfer {

inline constexpr std::string_view kPortModule = "TQ-PORT";
inline constexpr std::int32_t kPortModuleNumber = 4;

void PortModule();

}  // namespace tolbrix::transfer
