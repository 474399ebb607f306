#include "winprint/printing/driver_file.h"

#include "base/io/file_numbers.h"
#include "platform/files/folder.h"
#include "winprint/files/file_helpers.h"

namespace tolbrix::winprint {
namespace {

DriverCounts countsOf(std::string_view text) {
  DriverCounts counts;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (line.substr(0, 2) == "60") ++counts.forms;
    if (line.substr(0, 2) == "80") ++counts.fonts;
    start = end + 1;
  }
  return counts;
}

}  // namespace

DriverCounts DriverGenereren(const DriverRequest& request, const StatusReport& status) {
  const std::string path = request.tempFolder + std::string(kDriverFile);
  const auto log = [&](const std::string& text) { status(text, false); };
  DriverCounts counts;
  if (platform::describe(path)) {
    if (!request.printer) {
      (void)platform::removeFile(path);
    } else if (const auto existing = readClosedFile(path);
               existing && reusable(*existing, *request.printer)) {
      counts = countsOf(*existing);
      log("Existing " + path + " found");
      log("Installed " + std::to_string(counts.forms) + " forms and " + std::to_string(counts.fonts) +
          " fonts");
      return counts;
    }
  }
  log("Generating " + path);
  const base::FileNumberGuard file(BestandOpenen(path, "O", "W", "RW"));
  if (file) {
    const DriverDefinition definition =
        generateDriver(request.printer, request.language, request.debugBits, request.noPrinterText);
    if (base::writeText(file.get(), definition.text).ok()) counts = {definition.forms, definition.fonts};
  }
  log("End of driver generation");
  log("Installed " + std::to_string(counts.forms) + " forms and " + std::to_string(counts.fonts) + " fonts");
  return counts;
}

}  // namespace tolbrix::winprint
