// Texts of the definition records without the blanks and NULs that pad them to their stored
// lengths.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::config {

inline std::string trimmedRight(std::string_view text) {
  const auto end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

inline std::string trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : trimmedRight(text.substr(start));
}

}  // namespace tolbrix::config
