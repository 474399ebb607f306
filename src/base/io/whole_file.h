// Files that are read whole: settings, prefix lists, language texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::base {

// The bytes of the file at a drive path, or nothing when it does not exist or cannot be read.
std::optional<std::string> readWholeFile(std::string_view dosPath);

}  // namespace tolbrix::base
