// The two date readings that sorting relatives needs, in the open genealogy's date format:
// the value YYYYMMDD (0 for an unknown month or day, 0 in all without a four-digit year), and
// whether a text is a whole, real date in exactly that format.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::engine {

std::int32_t dateValue(std::string_view text);
bool isWholeDate(std::string_view text);

}  // namespace tolbrix::engine
