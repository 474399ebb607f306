// The product's name, the version that its files carry and its web address, as written into
// the headers of the files that other programs read (PDF document information, GEDCOM).
#pragma once

#include <string_view>

namespace tolbrix::base {

inline constexpr std::string_view kProductName = "TOLBRIX";
inline constexpr std::string_view kProductVersion = "3.51";
inline constexpr std::string_view kProductWebAddress = "https://www.example.org/tolbrix";

}  // namespace tolbrix::base
