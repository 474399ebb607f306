#include "platform/files/ini.h"

#include "platform/files/names.h"

namespace tolbrix::platform {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> IniSection::find(std::string_view key) const {
  for (const auto& [valueName, value] : values) {
    if (sameName(valueName, key)) return value;
  }
  return std::nullopt;
}

std::vector<IniSection> parseIni(std::string_view text) {
  std::vector<IniSection> sections;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      sections.push_back({std::string(trimmed(line.substr(1, line.size() - 2))), {}});
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || sections.empty()) continue;
    sections.back().values.emplace_back(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
  }
  return sections;
}

std::string formatIni(const std::vector<IniSection>& sections) {
  std::string text;
  for (const auto& section : sections) {
    if (!text.empty()) text += "\r\n";
    text += "[" + section.name + "]\r\n";
    for (const auto& [name, value] : section.values) text += name + "=" + value + "\r\n";
  }
  return text;
}

}  // namespace tolbrix::platform
