// Values of GEDCOM lines with their blanks cut off, as the passes compare and store them.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::gedcom {

inline std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

inline std::string withoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1));
}

}  // namespace tolbrix::gedcom
