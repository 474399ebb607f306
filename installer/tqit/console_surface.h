// The installer's windows drawn on the platform's console.
#pragma once

#include "installer/tqit/program.h"
#include "installer/tqit/windows.h"
#include "platform/terminal/console.h"

namespace tolbrix::tqit {

class ConsoleSurface : public Surface {
 public:
  explicit ConsoleSurface(platform::Console& console) : console_(console) {}
  int rows() const override { return console_.rows(); }
  int columns() const override { return platform::Console::kColumns; }
  void put(int row, int column, std::uint8_t character, std::uint8_t attribute) override {
    console_.put(row, column, {character, attribute});
  }
  std::uint8_t characterAt(int row, int column) const override {
    return console_.cell(row, column).character;
  }
  void setCursor(int row, int column) override { console_.setCursor(row, column); }

 private:
  platform::Console& console_;
};

// Keys from the console; a terminal that went away, or input that ended, is a hang-up.
class ConsoleKeys : public KeySource {
 public:
  explicit ConsoleKeys(platform::Console& console) : console_(console) {}
  platform::KeyEvent readKey() override {
    const auto key = console_.readKey();
    return key ? *key : platform::KeyEvent{.kind = platform::KeyEvent::Kind::HangUp};
  }

 private:
  platform::Console& console_;
};

}  // namespace tolbrix::tqit
