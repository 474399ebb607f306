// The screen is a buffer of 80 columns of cells (a code page 437 character and a PC colour
// attribute); the terminal is brought up to date with it when the program waits for a key and
// a few times a second while it works. Rows and columns count from 1, as everywhere above.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/terminal/keys.h"

namespace tolbrix::platform {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;  // background in the high nibble, foreground in the low, PC order
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Console {
 public:
  static constexpr int kColumns = 80;

  // The one console of the process. open() takes the terminal into raw mode on the alternate
  // screen; the terminal is restored by close(), at exit, on a fatal signal and on hang-up.
  static Console& instance();
  [[nodiscard]] Status open();
  void close();
  bool isOpen() const;

  int rows() const;         // the rows in use (25 or 50, at most the terminal's own)
  int largestRows() const;  // the largest height the terminal allows
  void setRows(int rows);   // asks the terminal to grow when it is smaller

  Cell cell(int row, int column) const;
  void put(int row, int column, Cell cell);
  void write(int row, int column, std::string_view cp437, std::uint8_t attribute);
  void fillAttribute(int top, int left, int bottom, int right, std::uint8_t attribute);
  std::vector<Cell> save(int top, int left, int bottom, int right) const;
  void restore(int top, int left, int bottom, int right, const std::vector<Cell>& cells);

  void setCursor(int row, int column);
  int cursorRow() const;
  int cursorColumn() const;
  void setCursorShape(bool big, bool visible);
  void setTitle(std::string_view title);
  void beep();

  // Pushes what changed to the terminal. Cheap when nothing changed; called by key waits and
  // by the clock while a job runs.
  void refresh();

  // Blocks until a key arrives (no timeout), or waits at most the given time.
  std::optional<KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  // True when a key is waiting; costs a system call at most every few milliseconds.
  bool keyWaiting();
  // Throws away every key that is waiting.
  void drainKeys();

 private:
  Console();
  struct State;
  State* state_;
};

}  // namespace tolbrix::platform
