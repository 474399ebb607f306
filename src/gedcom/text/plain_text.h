// Small text helpers of the GEDCOM layer. GEDCOM tags and keywords are ASCII, so upper-casing
// them leaves the bytes of any character set above 127 alone.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::gedcom {

inline std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

inline std::string_view leftTrimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

inline std::string rightTrimmed(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

inline std::string trimmed(std::string_view s) {
  return rightTrimmed(leftTrimmed(s));
}

// The same without a copy.
inline std::string_view blanksTrimmed(std::string_view s) {
  s = leftTrimmed(s);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace tolbrix::gedcom
