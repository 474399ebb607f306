// A block-chart definition (.BLK) read for the open genealogy, its block lines compiled; one
// that can be drawn is written back as the block-settings editor writes it, which must read
// again into the same settings. A block line keeps only 150 characters of its expression, as
// the editor shows it, so a definition with a longer one is not expected to come back whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/ui/key.h"
#include "reports/charts/chart_definition.h"
#include "setting/shipped_setting.h"

namespace {

bool anExpressionFillsItsField(const tolbrix::reports::BlokSchema& schema) {
  for (const auto* block : {&schema.PERSOONBLOK, &schema.RELATIEBLOK})
    for (const auto& variant : block->VARIANTEN)
      for (const auto& line : variant.BLOKREGELS)
        if (line.EXPRESSIE.size() >= tolbrix::reports::kExpressionLength) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolbrix::reports;
  tolbrix::fuzzing::prepareDrives({"TQ-PRINT"});
  static const bool loaded = (tolbrix::fuzzing::loadStandardDefinition(), true);
  static_cast<void>(loaded);
  const ParsedDefinition parsed =
      parseDefinition(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.fault != DefinitionFault::None || anExpressionFillsItsField(parsed.schema)) return 0;
  const std::string written = DefinitieRecord(parsed.schema);
  const ParsedDefinition again = parseDefinition(written);
  // A tag that a text holds is written as it stands and read as its character next time.
  const auto read = [](const std::string& text) { return tolbrix::base::ToetsCodes(text); };
  if (again.fault != DefinitionFault::None || read(DefinitieRecord(again.schema)) != read(written))
    std::abort();
  return 0;
}
