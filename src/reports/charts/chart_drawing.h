// The two drawing routines of a block chart: a straight connecting line drawn into a small grid
// of text lines and joined into the box-drawing character it meets, and a block filled from a
// variant of the chart definition for the record in the table buffers. Both work on lines that
// may hold display codes; columns count visible characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/charts/chart_definition.h"

namespace tolbrix::reports {

// What a folded person's block is filled with: ░.
inline constexpr char kShade = static_cast<char>(176);

// A grid of text lines; row 1 is element 0.
using Grid = std::vector<std::string>;

// Where a line starts and which way it travels.
enum class Travel : int { FromLeft = 1, FromRight = 2, FromTop = 3, FromBottom = 4 };

// GridLijnTeken: a line from one edge of a rows × width grid to (row, column), drawn with the
// line characters and the option bits of a definition.
void GridLijnTeken(Grid& grid, int rows, int width, int row, int column, Travel travel, std::int32_t options,
                   const std::string& lineCharacters);

// The evaluation context of a block.
enum class BlockContext : std::uint16_t { Person = 1, Relation = 2, RepeatedPerson = 33 };

// BlokRegelsVul: lines 1..height become the variant's template with its values for the record
// in the table buffer, each line exactly width visible characters.
void BlokRegelsVul(Grid& lines, BlockContext context, int height, int width, const BlokVariant& variant);

// A block line's value fitted to its place: a value that is too long loses its leading blanks
// before it is cut.
std::string fittedValue(std::string value, int width);

}  // namespace tolbrix::reports
