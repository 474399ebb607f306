// The screen toolkit draws on, and reads keys from, one Terminal. In the programs it is the
// console (useConsoleTerminal); tests and off-screen runs use a MemoryTerminal, whose cells
// can be read back and whose keys are queued beforehand.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/terminal/console.h"
#include "platform/terminal/keys.h"

namespace tolbrix::base {

using platform::Cell;
using platform::KeyEvent;

// The terminal went away (hang-up or end of input): the program ends without asking.
class TerminalGone : public std::runtime_error {
 public:
  TerminalGone() : std::runtime_error("the terminal is gone") {}
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual int rows() const = 0;
  virtual int largestRows() const = 0;
  virtual void setRows(int rows) = 0;
  virtual Cell cell(int row, int column) const = 0;
  virtual void put(int row, int column, Cell cell) = 0;
  virtual void setCursor(int row, int column) = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  virtual void setCursorShape(bool big, bool visible) = 0;
  virtual void beep() = 0;
  // Waits for a key, at most the given time; nothing when the time ran out.
  virtual std::optional<KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout) = 0;
  virtual void drainKeys() = 0;
  virtual void refresh() = 0;
};

Terminal& terminal();
void setTerminal(Terminal* terminal);  // nullptr goes back to the built-in memory terminal
void useConsoleTerminal();             // the programs' console

class MemoryTerminal : public Terminal {
 public:
  explicit MemoryTerminal(int rows = 25);

  int rows() const override { return rows_; }
  int largestRows() const override { return largest_; }
  void setRows(int rows) override;
  Cell cell(int row, int column) const override;
  void put(int row, int column, Cell cell) override;
  void setCursor(int row, int column) override;
  int cursorRow() const override { return cursorRow_; }
  int cursorColumn() const override { return cursorColumn_; }
  void setCursorShape(bool big, bool visible) override;
  void beep() override { ++beeps; }
  std::optional<KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout) override;
  // Keys queued by a test stand for later presses, so draining keeps them.
  void drainKeys() override {}
  void refresh() override {}

  // Test conveniences.
  std::string rowText(int row) const;  // the 80 characters of a row
  void pressKey(const KeyEvent& key) { keys.push_back(key); }
  void type(std::string_view characters, std::uint8_t modifiers = platform::kNoModifier);
  void press(std::uint8_t scanCode, std::uint8_t modifiers = platform::kNoModifier);

  std::deque<KeyEvent> keys;
  int beeps = 0;
  bool cursorBig = false;
  bool cursorVisible = false;
  int largest_ = 50;

 private:
  int rows_;
  std::vector<Cell> cells_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
};

}  // namespace tolbrix::base
