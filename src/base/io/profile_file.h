// Settings files of sections and keys ("[SECTION]", "key=value"), as the search tool keeps its
// folders, extensions and per-file descriptions. Sections and keys compare without case; a
// write keeps every other line and replaces the file whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tolbrix::base {

class ProfileFile {
 public:
  // The file's lines; a missing or unreadable file is empty.
  static ProfileFile load(std::string_view dosPath);

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  void set(std::string_view section, std::string_view key, std::string_view value);
  [[nodiscard]] platform::Status save() const;

 private:
  explicit ProfileFile(std::string path) : path_(std::move(path)) {}
  std::vector<std::string> lines_;
  std::string path_;
};

// One value read or written at a time, as the forms do.
std::string IniLezen(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view fallback);
[[nodiscard]] platform::Status IniSchrijven(std::string_view file, std::string_view section,
                                            std::string_view key, std::string_view value);

}  // namespace tolbrix::base
