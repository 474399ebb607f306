// The few whole-file reads and writes of the screen toolkit: the colour file and the
// keyboard macros. Names are DOS paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::base {

std::optional<std::string> readWholeFile(const std::string& name);
[[nodiscard]] bool writeWholeFile(const std::string& name, std::string_view contents);

}  // namespace tolbrix::base
