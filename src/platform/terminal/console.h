// The screen is a buffer of 80 columns of cells (a code page 437 character and a PC colour
// attribute); the terminal is brought up to date with it when the program waits for a key and
// a few times a second while it works. Rows and columns count from 1, as everywhere above.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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
  static constexpr int kMinimumRows = 25;

  // The one console of the process. open() takes the terminal into raw mode on the alternate
  // screen; the terminal is restored by close(), at exit, on a fatal signal and on hang-up.
  // Anything written to standard error after close() stays on the user's screen.
  static Console& instance();
  [[nodiscard]] Status open();
  void close();
  bool isOpen() const;

  int rows() const;         // the rows in use (25 by default, at most what the program asked)
  int largestRows() const;  // the largest height the terminal allows: its own
  // Takes this many rows into use; a terminal that is smaller is asked to grow, and until it
  // does a notice stands in place of the screen.
  void setRows(int rows);

  Cell cell(int row, int column) const;
  void put(int row, int column, Cell cell);
  // Writes the characters from the position onwards, wrapping at column 80; what would pass the
  // last cell is left out, for the screen never scrolls.
  void write(int row, int column, std::string_view cp437, std::uint8_t attribute);
  void fillAttribute(int top, int left, int bottom, int right, std::uint8_t attribute);
  std::vector<Cell> save(int top, int left, int bottom, int right) const;
  // Writes saved cells back into the rectangle; cells outside the screen are left out.
  void restore(int top, int left, int bottom, int right, const std::vector<Cell>& cells);

  // Ordinary output: at the cursor in the current attribute, moving the cursor on. The cursor
  // stays on the last cell instead of scrolling.
  void setAttribute(std::uint8_t attribute);
  std::uint8_t attribute() const;
  void print(std::string_view cp437);

  void setCursor(int row, int column);
  int cursorRow() const;
  int cursorColumn() const;
  void setCursorShape(bool big, bool visible);
  void setTitle(std::string_view cp437);
  void beep();
  // Sends a terminal command of the layer's own (such as a copy to the clipboard) at once;
  // nothing when the console is closed.
  void sendControl(std::string_view bytes);

  // Pushes what changed to the terminal. Cheap when nothing changed; called by key waits and
  // by the clock while a job runs.
  void refresh();

  // Blocks until a key arrives (no timeout), or waits at most the given time.
  std::optional<KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  // True when a key is waiting; costs a system call at most every few milliseconds, and keeps
  // the terminal up to date a few times a second.
  bool keyWaiting();
  // Throws away every key that is waiting.
  void drainKeys();
  // The key read last, with the modifiers that were held: a terminal tells no key state of its own.
  std::optional<KeyEvent> lastKey() const;

  // Ctrl+C, typed or sent as an interrupt, goes to this handler instead of into the keys when
  // one is set; it is called on the program's own thread, whenever the console reads input.
  void onInterrupt(std::function<void()> handler);
  // Called once when the terminal goes away or its input ends. By default the console is
  // restored and the program ends with status 129; a handler that returns makes every further
  // readKey() give a HangUp event at once.
  void onHangUp(std::function<void()> handler);
  // Called on the program's own thread after the terminal changed its size, before the screen
  // is shown again: the program may choose fewer rows that fit. A handler that returns true
  // makes the key wait end with a Resized event, so that the screen lays itself out anew.
  void onResize(std::function<bool()> handler);

 private:
  Console();
  struct State;
  State* state_;
};

}  // namespace tolbrix::platform
