#include "base/ui/boxes.h"

#include <algorithm>

#include "base/ui/terminal.h"

namespace tolbrix::base {

namespace {
constexpr std::size_t kSizeBytes = 2;
}  // namespace

void ATTRBOX(int row1, int column1, int row2, int column2, std::uint8_t attribute) {
  for (int row = row1; row <= row2; ++row)
    for (int column = column1; column <= column2; ++column) {
      Cell cell = terminal().cell(row, column);
      cell.attribute = attribute;
      terminal().put(row, column, cell);
    }
}

std::string GETCOPYBOX(int row1, int column1, int row2, int column2) {
  const int rows = std::clamp(row2 - row1 + 1, 0, 255);
  const int columns = std::clamp(column2 - column1 + 1, 0, 255);
  std::string buffer;
  buffer.reserve(kSizeBytes + 2 * static_cast<std::size_t>(rows * columns));
  buffer += static_cast<char>(rows);
  buffer += static_cast<char>(columns);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const Cell cell = terminal().cell(row1 + row, column1 + column);
      buffer += static_cast<char>(cell.character);
      buffer += static_cast<char>(cell.attribute);
    }
  return buffer;
}

void PUTCOPYBOX(int row, int column, std::string_view buffer) {
  if (buffer.size() < kSizeBytes) return;
  const int rows = static_cast<unsigned char>(buffer[0]);
  const int columns = static_cast<unsigned char>(buffer[1]);
  std::size_t at = kSizeBytes;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c, at += 2) {
      if (at + 1 >= buffer.size()) return;
      terminal().put(row + r, column + c,
                     Cell{static_cast<std::uint8_t>(buffer[at]), static_cast<std::uint8_t>(buffer[at + 1])});
    }
}

}  // namespace tolbrix::base
