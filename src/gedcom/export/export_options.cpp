#include "gedcom/export/export_options.h"

#include "base/io/sysinfo.h"
#include "base/text/product.h"
#include "engine/model.h"

namespace tolbrix::gedcom {

std::uint16_t offeredExportOptions(bool prefixesRecognised) {
  return prefixesRecognised ? kOfferedExportOptions | kSurnamePrefixBehind : kOfferedExportOptions;
}

std::string_view headDestination(std::uint16_t options) {
  if (hasOption(options, kDestinationAncestralFile)) return "ANSTFILE";
  if (hasOption(options, kDestinationTempleReady)) return "TempleReady";
  return base::kProductName;
}

Submitter storedSubmitter() {
  const auto& s = base::SYSINFO;
  using engine::fieldText;
  return {fieldText(s.ADMVOORNAAM), fieldText(s.ADMACHTERNAAM), fieldText(s.ADMADRES),
          fieldText(s.ADMPOSTCODE), fieldText(s.ADMWOONPLAATS), fieldText(s.ADMTELEFOON),
          fieldText(s.EMAIL)};
}

}  // namespace tolbrix::gedcom
