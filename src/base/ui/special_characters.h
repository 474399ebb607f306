// SpeciaalTekenKeuze: a grid of accented letters, Greek letters, symbols and box characters
// that keyboards lack; the line editor opens it with Ctrl+A.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ui/key.h"

namespace tolbrix::base {

// The highlight on the grid: screen row 6 to 20, slot column 13 to 67 in steps of 2.
struct CharacterGrid {
  int row = 6, column = 13;
  char character() const;
  // Enter gives the character, Esc "", other keys move the highlight (nothing).
  std::optional<std::string> press(const Key& key);
};

std::string SpeciaalTekenKeuze(std::string_view title);  // "" after Esc

}  // namespace tolbrix::base
