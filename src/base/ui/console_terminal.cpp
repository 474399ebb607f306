// The programs' terminal: the platform console. Kept in a file of its own so that tests,
// which never call useConsoleTerminal, do not link the console.
#include "base/ui/terminal.h"

namespace tolbrix::base {

namespace {

class ConsoleTerminal : public Terminal {
 public:
  int rows() const override { return console().rows(); }
  int largestRows() const override { return console().largestRows(); }
  void setRows(int rows) override { console().setRows(rows); }
  Cell cell(int row, int column) const override { return console().cell(row, column); }
  void put(int row, int column, Cell cell) override { console().put(row, column, cell); }
  void setCursor(int row, int column) override { console().setCursor(row, column); }
  int cursorRow() const override { return console().cursorRow(); }
  int cursorColumn() const override { return console().cursorColumn(); }
  void setCursorShape(bool big, bool visible) override { console().setCursorShape(big, visible); }
  void beep() override { console().beep(); }
  std::optional<KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    return console().readKey(timeout);
  }
  void drainKeys() override { console().drainKeys(); }
  void refresh() override { console().refresh(); }

 private:
  static platform::Console& console() { return platform::Console::instance(); }
};

}  // namespace

void useConsoleTerminal() {
  static ConsoleTerminal console;
  setTerminal(&console);
}

}  // namespace tolbrix::base
