#include <algorithm>

#include "base/ui/terminal.h"

namespace tolbrix::base {

namespace {
constexpr int kMaxRows = 50;
constexpr int kColumns = platform::Console::kColumns;
}  // namespace

MemoryTerminal::MemoryTerminal(int rows)
    : rows_(rows), cells_(static_cast<std::size_t>(kMaxRows * kColumns)) {}

void MemoryTerminal::setRows(int rows) {
  rows_ = std::clamp(rows, 1, std::min(largest_, kMaxRows));
}

Cell MemoryTerminal::cell(int row, int column) const {
  if (row < 1 || row > kMaxRows || column < 1 || column > kColumns) return {};
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
}

void MemoryTerminal::put(int row, int column, Cell cell) {
  if (row < 1 || row > rows_ || column < 1 || column > kColumns) return;
  cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)] = cell;
}

void MemoryTerminal::setCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void MemoryTerminal::setCursorShape(bool big, bool visible) {
  cursorBig = big;
  cursorVisible = visible;
}

std::optional<KeyEvent> MemoryTerminal::readKey(std::optional<std::chrono::milliseconds> timeout) {
  // Out of keys, a wait would never end: the terminal counts as gone. A mere look finds nothing.
  if (keys.empty()) {
    if (timeout && timeout->count() == 0) return std::nullopt;
    return KeyEvent{.kind = KeyEvent::Kind::HangUp};
  }
  KeyEvent key = keys.front();
  keys.pop_front();
  return key;
}

std::string MemoryTerminal::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column)
    text.push_back(static_cast<char>(cell(row, column).character));
  return text;
}

void MemoryTerminal::type(std::string_view characters, std::uint8_t modifiers) {
  for (const char c : characters)
    pressKey({.character = static_cast<std::uint8_t>(c), .modifiers = modifiers});
}

void MemoryTerminal::press(std::uint8_t scanCode, std::uint8_t modifiers) {
  pressKey({.kind = KeyEvent::Kind::Extended, .scanCode = scanCode, .modifiers = modifiers});
}

}  // namespace tolbrix::base

namespace tolbrix::base {

namespace {
Terminal* current = nullptr;
}

Terminal& terminal() {
  static MemoryTerminal offScreen;
  return current != nullptr ? *current : offScreen;
}

void setTerminal(Terminal* newTerminal) {
  current = newTerminal;
}

}  // namespace tolbrix::base
