#include "base/ui/console_services.h"

#include <gtest/gtest.h>

#include "base/ui/keyboard.h"
#include "platform/terminal/console.h"

namespace tolbrix::base {
namespace {

using platform::Console;

TEST(ScreenRegion, SavesCellsThenTheCornersAndRestoresThemMoved) {
  Console& console = Console::instance();
  for (int row = 3; row <= 5; ++row)
    console.write(row, 10, "0123456789", static_cast<std::uint8_t>(0x10 + row));
  console.put(4, 12, {1, 0x4E});
  const std::string saved = ScreenRegionSave(3, 10, 5, 19);
  ASSERT_EQ(saved.size(), 124u);
  EXPECT_EQ(saved.substr(120), std::string("\x03\x0A\x05\x13", 4));
  EXPECT_EQ(saved.substr(0, 4), std::string("0\0\x13\0", 4));
  EXPECT_EQ(saved.substr(4 * 12, 4), std::string("\x3A\x26\x4E\0", 4)) << "the smiling face U+263A";

  ScreenRegionRestore(7, 0, saved);
  for (int row = 7; row <= 9; ++row) {
    for (int column = 10; column <= 19; ++column) {
      EXPECT_EQ(console.cell(row, column), console.cell(row - 4, column)) << row << "," << column;
    }
  }
  EXPECT_EQ(console.cell(8, 12).character, 1);
  EXPECT_EQ(console.cell(7, 20), platform::Cell{}) << "nothing beyond the rectangle";
}

TEST(ScreenRegion, IgnoresASavedTextTooShortToHoldItsCorners) {
  ScreenRegionRestore(1, 1, "\x01\x02");
  SUCCEED();
}

TEST(ScreenCharPutAt, WritesTheGlyphOfAControlCodeAndOnlyABlankOtherwise) {
  Console& console = Console::instance();
  console.setAttribute(0x1F);
  console.put(20, 5, {'X', 0x07});
  ScreenCharPutAt(20, 5, 65);
  EXPECT_EQ(console.cell(20, 5), (platform::Cell{' ', 0x1F}));
  ScreenCharPutAt(20, 6, 16);
  EXPECT_EQ(console.cell(20, 6), (platform::Cell{16, 0x1F}));
  EXPECT_EQ(console.cursorColumn(), 7);
  ScreenCharPut(3);
  EXPECT_EQ(console.cell(20, 7).character, 3);
}

TEST(CtrlHandler, HandlesEverythingButLogoffAndShutdown) {
  KEYBUFFER.replace("abc");
  const struct {
    ConsoleEvent event;
    bool handled;
  } cases[] = {{ConsoleEvent::CtrlC, true},
               {ConsoleEvent::CtrlBreak, true},
               {ConsoleEvent::Close, true},
               {ConsoleEvent::Logoff, false},
               {ConsoleEvent::Shutdown, false}};
  for (const auto& [event, handled] : cases) EXPECT_EQ(CtrlHandler(event), handled);
  EXPECT_EQ(KEYBUFFER.takeAll(), "\x03") << "Ctrl+C replaces the keys waiting";
}

}  // namespace
}  // namespace tolbrix::base
