#include "utils/line_files.h"

#include "base/io/file_numbers.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {

std::optional<std::vector<std::string>> readLines(const std::string& file) {
  const base::FileNumberGuard number(base::OpenenBestand(file, "I", "R", "W"));
  if (!number) {
    showUnopenable(file);
    return std::nullopt;
  }
  std::vector<std::string> lines;
  while (!base::atEnd(number.get())) {
    std::optional<std::string> line = base::readLine(number.get());
    if (!line) break;
    lines.push_back(std::move(*line));
  }
  return lines;
}

bool writeLines(const std::string& file, const std::vector<std::string>& lines) {
  bool written = false;
  {
    const base::FileNumberGuard number(base::OpenenBestand(file, "O", "W", "RW"));
    written = static_cast<bool>(number);
    for (const std::string& line : lines)
      if (written) written = base::writeLine(number.get(), line).ok();
  }
  if (!written) showUnopenable(file);
  return written;
}

}  // namespace tolbrix::utils
