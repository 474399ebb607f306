// The small text helpers that the GD conversions share: blanks cut from either end, and the
// upper case of the system's letters.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace tolbrix::exchange::gd {

inline std::string withoutTrailingBlanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

inline std::string withoutLeadingBlanks(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

inline std::string withoutBlanks(std::string_view text) {
  return withoutTrailingBlanks(withoutLeadingBlanks(text));
}

inline std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace tolbrix::exchange::gd
