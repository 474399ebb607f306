// The chart editors' rules apart from their screens: the two offered line sets, the sizes that
// keep both blocks, their connection points and their fields consistent, the reading order of a
// template's fields, and moving, inserting and deleting fields.
#pragma once

#include <string>

#include "reports/charts/chart_definition.h"

namespace tolbrix::config {

inline constexpr int kMostBlockWidth = 76;
inline constexpr int kMostBlockHeight = 12;
inline constexpr int kMostBlockFields = 20;

// Single lines, then double lines: the eleven pieces and the dotted ones.
extern const std::string kSingleLines;
extern const std::string kDoubleLines;

// The chart's blocks follow a changed size: in the ancestor report both blocks have one size,
// points and fields stay within their block and fields are shortened to fit.
void BlokMatenBijwerken(reports::BlokSchema& schema, bool ancestorReport);

// Puts the fields in reading order, rows first; current (0-based) follows its field.
void sortFields(reports::BlokVariant& variant, int& current);

// A field moved by an arrow key within a block of this size; false for another key.
[[nodiscard]] bool moveField(reports::BlokRegel& field, int scan, int height, int width);
// A new empty field at the index (0-based); false when the template is full.
[[nodiscard]] bool insertField(reports::BlokVariant& variant, int at);
void deleteField(reports::BlokVariant& variant, int& current);

// The connection point of a block moved by an arrow key, within the block.
struct BlockPoint {
  int row, column;
};
[[nodiscard]] bool movePoint(BlockPoint& point, int scan, int height, int width);

}  // namespace tolbrix::config
