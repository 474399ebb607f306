// Paths that reach the companions on their command lines or in response files become Linux
// paths here, in one place: a drive path ("C:\TOLBRIX\TEMP\BACKUP\*.*", "TEMP\X.LZH") through
// the drive table, a Linux path ("/srv/backup.lzh", "~/x.lzh") as it stands.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tolbrix::archiver {

// Empty when the path names no known drive or tries to leave one.
std::optional<std::filesystem::path> localPath(std::string_view given);

}  // namespace tolbrix::archiver
