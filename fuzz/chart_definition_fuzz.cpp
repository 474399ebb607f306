// A block-chart definition (.BLK) read for the open genealogy, its block lines compiled; one
// that can be drawn is written back as the block-settings editor writes it, which must read
// again into the same settings.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reports/charts/chart_definition.h"
#include "setting/shipped_setting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolbrix::reports;
  tolbrix::fuzzing::prepareDrives({"TQ-PRINT"});
  static const bool loaded = (tolbrix::fuzzing::loadStandardDefinition(), true);
  static_cast<void>(loaded);
  const ParsedDefinition parsed =
      parseDefinition(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.fault != DefinitionFault::None) return 0;
  const std::string written = DefinitieRecord(parsed.schema);
  const ParsedDefinition again = parseDefinition(written);
  if (again.fault != DefinitionFault::None || DefinitieRecord(again.schema) != written) std::abort();
  return 0;
}
