// The little text handling that the process layer needs on names and lines: ASCII case and
// the blanks around a word. Locale plays no part.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::platform {

inline std::string upperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// Without blanks, tabs and a carriage return at either end.
inline std::string_view trimBlanks(std::string_view text) {
  const auto start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

}  // namespace tolbrix::platform
