// Screen boxes kept in a byte buffer: a box's characters and colours saved and written back
// elsewhere, and a box recoloured in place. The buffer holds the number of rows, the number of
// columns, then per cell, row by row, its character and its attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

// Every cell of the box keeps its character and takes the attribute.
void ATTRBOX(int row1, int column1, int row2, int column2, std::uint8_t attribute);
inline void ATTRBOXASM(int row1, int column1, int row2, int column2, std::uint8_t attribute) {
  ATTRBOX(row1, column1, row2, column2, attribute);
}

// The box as a buffer; an empty or inverted box gives the two size bytes of 0.
std::string GETCOPYBOX(int row1, int column1, int row2, int column2);
inline std::string GETCOPYBOXASM(int row1, int column1, int row2, int column2) {
  return GETCOPYBOX(row1, column1, row2, column2);
}

// Writes a buffer of GETCOPYBOX back with its top-left corner at (row, column). A buffer shorter
// than its size bytes promise writes only the cells it holds.
void PUTCOPYBOX(int row, int column, std::string_view buffer);
inline void PUTCOPYBOXASM(int row, int column, std::string_view buffer) {
  PUTCOPYBOX(row, column, buffer);
}

}  // namespace tolbrix::base
