// The INI form of the layer's own files (devices.ini, registry.ini): "[section]" lines, then
// "name=value" lines. Blanks around names and values are dropped; a line that starts with ";"
// or "#" is a comment. Lines are read with CR LF or LF and written with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolbrix::platform {

struct IniSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> values;

  // The value of a name, compared without case.
  std::optional<std::string> find(std::string_view key) const;
};

std::vector<IniSection> parseIni(std::string_view text);
std::string formatIni(const std::vector<IniSection>& sections);

}  // namespace tolbrix::platform
