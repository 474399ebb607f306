#include "base/ui/console_services.h"

#include <cctype>
#include <utility>

#include "base/io/sysinfo.h"
#include "base/ui/clipboard.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "platform/process/batch.h"
#include "platform/terminal/clipboard.h"
#include "platform/terminal/code_page.h"
#include "platform/terminal/console.h"
#include "platform/terminal/key_codes.h"

namespace tolbrix::base {

namespace {

using platform::Cell;
using platform::Console;

constexpr std::string_view kDefaultTitle =
    "TOLBRIX - genealogie / genealogy / Genealogie / g\x82n\x82"
    "alogie";
constexpr int kBytesPerCell = 4;
constexpr int kCornerBytes = 4;

void appendWord(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

unsigned wordAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) |
         (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

}  // namespace

platform::Status WindowsInit() {
  SystemMenuRestrict();
  Console& console = Console::instance();
  if (auto opened = console.open(); !opened) return opened;
  useConsoleTerminal();
  console.onResize([] { return SchermPassend() && ResizeEndsKeyWait::active(); });
  setClipboardAccess({platform::clipboardText, platform::setClipboardText});
  // Ctrl+C, typed or sent as a signal, arrives among the keys: reading it replaces the key
  // buffer, as CtrlHandler does.
  ConsoleTitleSet("");
  ConsoleCursorSet(false, false);
  ConsoleCodePageSet(437);
  return {};
}

bool CtrlHandler(ConsoleEvent event) {
  switch (event) {
    case ConsoleEvent::CtrlC:
      KEYBUFFER.replace(std::string(1, kCtrlC));
      return true;
    case ConsoleEvent::Logoff:
    case ConsoleEvent::Shutdown:
      return false;
    default:
      return true;
  }
}

int runWithTerminalHandedOver(std::string_view commandLine) {
  Console& console = Console::instance();
  const bool wasOpen = console.isOpen();
  if (wasOpen) console.close();
  const int code = platform::runCommand(commandLine);
  if (wasOpen) {
    (void)console.open();
    console.drainKeys();
  }
  (void)KEYBUFFER.takeAll();
  return code;
}

void ConsoleTitleSet(std::string_view title) {
  Console::instance().setTitle(title.empty() ? kDefaultTitle : title);
}

void ConsoleCursorSet(bool big, bool visible) {
  if (!debugFlag(kDebugNoCursorChange)) Console::instance().setCursorShape(big, visible);
}

// The terminal is always shown in code page 437's glyphs, so the code page is accepted as it is.
void ConsoleCodePageSet(int) {}

int ConsoleMaxRows() {
  return Console::instance().largestRows();
}

// A terminal has no system menu.
void SystemMenuRestrict() {}

std::string ScreenRegionSave(int top, int left, int bottom, int right) {
  std::string saved;
  for (const Cell& cell : Console::instance().save(top, left, bottom, right)) {
    appendWord(saved, platform::glyphOf(cell.character));
    appendWord(saved, cell.attribute);
  }
  for (const int corner : {top, left, bottom, right}) saved += static_cast<char>(corner);
  return saved;
}

void ScreenRegionRestore(int row, int column, std::string_view saved) {
  if (saved.size() < kCornerBytes) return;
  const std::size_t corners = saved.size() - kCornerBytes;
  auto corner = [&](int i) { return static_cast<int>(static_cast<unsigned char>(saved[corners + i])); };
  int top = corner(0), left = corner(1), bottom = corner(2), right = corner(3);
  if (row > 0) bottom += row - top, top = row;
  if (column > 0) right += column - left, left = column;
  std::vector<Cell> cells;
  for (std::size_t at = 0; at + kBytesPerCell <= corners; at += kBytesPerCell) {
    const auto character = platform::fromUnicode(wordAt(saved, at), platform::ControlGlyphs::Accept);
    cells.push_back({character.value_or(static_cast<std::uint8_t>(wordAt(saved, at) == ' ' ? ' ' : '?')),
                     static_cast<std::uint8_t>(wordAt(saved, at + 2))});
  }
  Console::instance().restore(top, left, bottom, right, cells);
}

void ScreenAttributeFill(int top, int left, int bottom, int right, std::uint8_t attribute) {
  Console::instance().fillAttribute(top, left, bottom, right, attribute);
}

// The cell gets a blank through ordinary output, which moves the cursor on; a control code's
// glyph is then written into it, as ordinary output cannot show those.
void ScreenCharPutAt(int row, int column, std::uint8_t character) {
  Console& console = Console::instance();
  console.setCursor(row, column);
  console.print(" ");
  if (character >= 1 && character <= 31)
    console.put(row, column, {character, console.cell(row, column).attribute});
}

void ScreenCharPut(std::uint8_t character) {
  const Console& console = Console::instance();
  ScreenCharPutAt(console.cursorRow(), console.cursorColumn(), character);
}

bool KeyIsDown(int virtualKey) {
  const auto key = Console::instance().lastKey();
  if (!key) return false;
  switch (virtualKey) {
    case vk::kShift:
    case vk::kLeftShift:
      return key->modifiers & platform::kShift;
    case vk::kControl:
    case vk::kLeftControl:
      return key->modifiers & platform::kCtrl;
    case vk::kMenu:
    case vk::kLeftMenu:
      return key->modifiers & platform::kAlt;
    case vk::kRightShift:
    case vk::kRightControl:
    case vk::kRightMenu:
      return false;
    default:
      break;
  }
  if (!std::isalnum(virtualKey)) return false;
  // the same key whatever the modifiers made of it: compare the keys' scan codes
  const int wanted = platform::scanCodeOf(static_cast<std::uint8_t>(virtualKey));
  if (key->kind == platform::KeyEvent::Kind::Character) return key->scanCode == wanted;
  const bool altDigit = key->scanCode >= platform::scan::kAlt1 && key->scanCode <= platform::scan::kAlt0;
  return altDigit ? key->scanCode - platform::scan::kAlt1 + 2 == wanted : key->scanCode == wanted;
}

}  // namespace tolbrix::base
