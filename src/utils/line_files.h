// The utilities' text files read and written whole, a line at a time. A file that cannot be
// opened or written is named in a message, and the caller learns of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolbrix::utils {

std::optional<std::vector<std::string>> readLines(const std::string& file);
[[nodiscard]] bool writeLines(const std::string& file, const std::vector<std::string>& lines);

}  // namespace tolbrix::utils
