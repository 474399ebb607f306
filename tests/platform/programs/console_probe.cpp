// Opens the console, draws a frame, the sixteen colours and the glyphs of the control codes,
// and shows every key it reads on row 10 as "#n chr|ext code scan s mods CAS". A pasted line
// that starts with "!" is a command: !segv and !abort crash, !fatal ends with a message on
// standard error after the terminal is restored, !exit ends normally.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/console.h"

namespace {

using tolbrix::platform::Cell;
using tolbrix::platform::Console;
using tolbrix::platform::KeyEvent;

void drawFrame(Console& console) {
  const std::uint8_t frame = 0x1F;  // white on blue
  console.write(1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", frame);
  console.write(2, 1, "\xBA", frame);
  console.write(2, 2, " Console probe" + std::string(64, ' '), frame);
  console.write(2, 80, "\xBA", frame);
  console.write(3, 1, "\xC8" + std::string(78, '\xCD') + "\xBC", frame);
}

void drawColours(Console& console) {
  for (int colour = 0; colour < 16; ++colour) {
    console.put(5, 1 + colour, {'#', static_cast<std::uint8_t>(colour)});
    console.put(6, 1 + colour, {' ', static_cast<std::uint8_t>(colour << 4)});
  }
}

void drawGlyphs(Console& console) {
  for (int code = 1; code < 32; ++code) console.put(7, code, {static_cast<std::uint8_t>(code), 0x07});
  console.put(7, 32, {127, 0x07});
  for (int code = 128; code < 256; ++code) {
    console.put(8 + (code - 128) / 64, 1 + (code - 128) % 64, {static_cast<std::uint8_t>(code), 0x07});
  }
}

std::string describe(const KeyEvent& key, int count) {
  std::string text = "#" + std::to_string(count) + " ";
  text += key.kind == KeyEvent::Kind::Extended
              ? "ext " + std::to_string(key.scanCode)
              : "chr " + std::to_string(key.character) + " scan " + std::to_string(key.scanCode);
  text += " mods ";
  text += (key.modifiers & tolbrix::platform::kCtrl) ? 'C' : '-';
  text += (key.modifiers & tolbrix::platform::kAlt) ? 'A' : '-';
  text += (key.modifiers & tolbrix::platform::kShift) ? 'S' : '-';
  if (key.pasted) text += " pasted";
  return text;
}

void runCommand(const std::string& command) {
  if (command == "!segv") {
    // an unmapped address that is not null, so that the fault is the processor's, not a sanitizer's
    volatile std::uintptr_t address = 64;
    auto* nowhere = reinterpret_cast<volatile int*>(address);
    *nowhere = 1;
  } else if (command == "!abort") {
    std::abort();
  } else if (command == "!fatal") {
    Console::instance().close();
    std::fprintf(stderr, "probe: a fatal error, still readable\n");
    std::exit(2);
  } else if (command == "!exit") {
    std::exit(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("probe: before the console\n");
  std::fflush(stdout);
  Console& console = Console::instance();
  if (const auto opened = console.open(); !opened) {
    std::fprintf(stderr, "probe: %s\n", opened.error().message.c_str());
    return 1;
  }
  if (argc > 1) console.setRows(std::atoi(argv[1]));
  console.setTitle("Console probe");
  drawFrame(console);
  drawColours(console);
  drawGlyphs(console);
  console.write(console.rows(), 75, "corner", 0x70);  // wraps nowhere: the screen does not scroll
  console.write(
      12, 1, "rows " + std::to_string(console.rows()) + " largest " + std::to_string(console.largestRows()),
      0x07);
  std::string pasted;
  for (int count = 1;; ++count) {
    const auto key = console.readKey();
    if (!key || key->kind == KeyEvent::Kind::HangUp) return 3;
    const std::string line = describe(*key, count);
    console.write(10, 1, line + std::string(80 - line.size(), ' '), 0x0E);
    if (key->pasted) {
      if (key->character == 13) {
        runCommand(pasted);
        pasted.clear();
      } else {
        pasted += static_cast<char>(key->character);
      }
    }
  }
}
