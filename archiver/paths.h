// Paths that reach the companions as DOS paths ("TEMP\BACKUP\*.*") become Linux paths here,
// in one place.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tolbrix::archiver {

// A Linux path stands as it is; a path with backslashes is read relative to the current
// folder. A path on a drive letter is not resolved yet: the answer is then empty.
std::optional<std::filesystem::path> localPath(std::string_view given);

}  // namespace tolbrix::archiver
