// The product's name and the version that its files carry, as written into
// the headers of the files that other programs read (PDF document information, GEDCOM).
#pragma once

#include <string_view>

namespace tolbrix::base {

inline constexpr std::string_view kProductName = "TOLBRIX";
inline constexpr std::string_view kProductVersion = "3.51";

}  // namespace tolbrix::base
