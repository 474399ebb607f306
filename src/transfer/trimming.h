// Texts of fixed-length fields and language texts without their padding blanks.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::transfer {

inline std::string rightTrimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace tolbrix::transfer
