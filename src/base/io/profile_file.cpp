#include "base/io/profile_file.h"

#include <algorithm>
#include <cctype>

#include "base/io/whole_file.h"
#include "platform/files/folder.h"

namespace tolbrix::base {

namespace {

bool sameWithoutCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string_view> sectionName(std::string_view line) {
  const std::string_view text = trimmed(line);
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
  return text.substr(1, text.size() - 2);
}

// The key of a "key=value" line, empty for any other line.
std::string_view keyOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, equals));
}

struct Place {
  std::optional<std::size_t> section;  // the header line
  std::size_t end = 0;                 // the line after the section's last line
  std::optional<std::size_t> key;      // the key's line
};

Place find(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
  Place place;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = sectionName(lines[i])) {
      if (place.section) break;
      if (sameWithoutCase(*name, section)) place.section = i;
      continue;
    }
    if (!place.section) continue;
    if (!place.key && sameWithoutCase(keyOf(lines[i]), key)) place.key = i;
    if (!trimmed(lines[i]).empty()) place.end = i + 1;
  }
  if (place.section && place.end == 0) place.end = *place.section + 1;
  return place;
}

}  // namespace

ProfileFile ProfileFile::load(std::string_view dosPath) {
  ProfileFile file{std::string(dosPath)};
  const auto text = readWholeFile(dosPath);
  if (!text) return file;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    file.lines_.emplace_back(line);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return file;
}

std::optional<std::string> ProfileFile::value(std::string_view section, std::string_view key) const {
  const Place place = find(lines_, section, key);
  if (!place.key) return std::nullopt;
  const std::string& line = lines_[*place.key];
  return std::string(trimmed(std::string_view(line).substr(line.find('=') + 1)));
}

void ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  const Place place = find(lines_, section, key);
  if (place.key) {
    lines_[*place.key] = line;
  } else if (place.section) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(place.end), line);
  } else {
    if (!lines_.empty() && !trimmed(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
  }
}

platform::Status ProfileFile::save() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return platform::replaceWhole(path_, text);
}

std::string IniLezen(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view fallback) {
  return ProfileFile::load(file).value(section, key).value_or(std::string(fallback));
}

platform::Status IniSchrijven(std::string_view file, std::string_view section, std::string_view key,
                              std::string_view value) {
  ProfileFile profile = ProfileFile::load(file);
  profile.set(section, key, value);
  return profile.save();
}

}  // namespace tolbrix::base
