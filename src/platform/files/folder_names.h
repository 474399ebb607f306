// Case-blind look-up of one name in one folder. The exact name is tried first; otherwise the
// folder's names are read once and kept, keyed by their upper case, for as long as the folder
// is not changed behind our back. Files that this process creates, renames or deletes update
// the kept names, so creating the millionth file in a folder does not read the folder again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::platform::folder_names {

// The name on disk (UTF-8) of the entry that matches a code page 1252 name, if any.
std::optional<std::string> find(const std::filesystem::path& folder, std::string_view name);

// Keeps the kept names current after a change made by this process.
void added(const std::filesystem::path& path);
void removed(const std::filesystem::path& path);

}  // namespace tolbrix::platform::folder_names
