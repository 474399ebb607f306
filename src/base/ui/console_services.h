// The console routines that the screen toolkit and the start-up call by their own names:
// start-up of the console, the Ctrl+C handler, title, cursor, and direct access to screen
// cells and saved rectangles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tolbrix::base {

// Opens the console, makes it the screen toolkit's terminal and sets it up: title, a small
// hidden cursor, code page 437, and the desktop's clipboard where there is one.
[[nodiscard]] platform::Status WindowsInit();

enum class ConsoleEvent : std::uint8_t { CtrlC, CtrlBreak, Close, Logoff, Shutdown };
// True when the event is handled here; logoff and shutdown are left to the system. Ctrl+C
// replaces the key buffer by itself.
bool CtrlHandler(ConsoleEvent event);

void ConsoleTitleSet(std::string_view title);  // "" gives the program's own title
void ConsoleCursorSet(bool big, bool visible);
void ConsoleCodePageSet(int codePage);
int ConsoleMaxRows();
void SystemMenuRestrict();

// Runs a command line with the terminal handed over: the console is left while it runs, so
// that what it writes and asks reaches the user as on any terminal, and then the whole screen
// is painted again and the keys typed meanwhile are dropped. Gives the command's exit code.
int runWithTerminalHandedOver(std::string_view commandLine);

// A saved rectangle: per cell, row by row, the character as a 16-bit Unicode value and the
// 16-bit attribute, both low byte first; then top, left, bottom and right, one byte each.
std::string ScreenRegionSave(int top, int left, int bottom, int right);
// Writes a saved rectangle back; a row or column above 0 moves it to start there.
void ScreenRegionRestore(int row, int column, std::string_view saved);
void ScreenAttributeFill(int top, int left, int bottom, int right, std::uint8_t attribute);
void ScreenCharPutAt(int row, int column, std::uint8_t character);
void ScreenCharPut(std::uint8_t character);

// Windows virtual-key numbers that KeyIsDown() answers.
namespace vk {
inline constexpr int kShift = 0x10, kControl = 0x11, kMenu = 0x12;
inline constexpr int kLeftShift = 0xA0, kRightShift = 0xA1, kLeftControl = 0xA2, kRightControl = 0xA3;
inline constexpr int kLeftMenu = 0xA4, kRightMenu = 0xA5;
}  // namespace vk
// Whether the key was held with the key read last: the terminal reports modifiers with each
// key, and counts them as the left ones. Letters and digits ('A', '5') answer whether that
// was the key.
bool KeyIsDown(int virtualKey);

}  // namespace tolbrix::base
