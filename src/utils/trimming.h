// Blanks around the texts of the utilities' fixed-width lines and fields.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::utils {

inline std::string rightTrimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

inline std::string leftTrimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

inline std::string trimmed(std::string_view text) {
  return leftTrimmed(rightTrimmed(text));
}

// Cut or padded with blanks to the width.
inline std::string fitted(std::string_view text, int width) {
  std::string result(text.substr(0, static_cast<std::size_t>(width)));
  result.resize(static_cast<std::size_t>(width), ' ');
  return result;
}

}  // namespace tolbrix::utils
