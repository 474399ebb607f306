// The line form of the editor window, for list lines that carry six fields at fixed columns:
// two names, two upper-case codes and a period of two years.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::utils {

inline constexpr std::size_t kLineFormFields = 6;
using LineFields = std::array<std::string, kLineFormFields>;

LineFields lineFields(std::string_view line);  // trailing blanks cut
// The old line with the fields written into their columns; the years as four digits.
std::string lineWithFields(std::string_view old, const LineFields& fields);
// A period whose first year lies after its last cannot be kept.
bool periodInOrder(const LineFields& fields);
// Where a new line goes among sorted lines: before the first that is not smaller, case-blind.
std::size_t sortedPlace(const std::vector<std::string>& lines, std::string_view line);

// The form on the screen; the edited fields, nothing after Esc.
std::optional<LineFields> editLineFields(const LineFields& fields);

}  // namespace tolbrix::utils
