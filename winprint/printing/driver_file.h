// Writes TQWINPRN.TMP for the default printer before the main program starts, or keeps the one
// in the temp folder while it still names the same printer and resolution.
#pragma once

#include <string>
#include <string_view>

#include "winprint/printing/driver_definition.h"
#include "winprint/printing/print_file.h"

namespace tolbrix::winprint {

struct DriverCounts {
  int forms = 0;
  int fonts = 0;
};

struct DriverRequest {
  std::string tempFolder;
  const PrinterMeasures* printer = nullptr;  // none: the definition names noPrinterText
  std::string language;
  std::int16_t debugBits = 0;
  std::string noPrinterText;
};

DriverCounts DriverGenereren(const DriverRequest& request, const StatusReport& status);

inline constexpr std::string_view kDriverFile = "TQWINPRN.TMP";

}  // namespace tolbrix::winprint
