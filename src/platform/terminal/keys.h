// A key as the terminal delivers it: a code page 437 character or a PC scan code, with the
// modifiers that were held. The programs' own key values (a character, or 0 and the scan
// code) are made from this in the base library.
#pragma once

#include <cstdint>

namespace tolbrix::platform {

enum Modifier : std::uint8_t {
  kNoModifier = 0,
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
};

struct KeyEvent {
  enum class Kind : std::uint8_t {
    Character,  // character holds the code page 437 code (1 to 31 for Ctrl+letter, 8, 9, 13, 27 ...)
    Extended,   // scanCode holds the PC scan code of an extended key (F1 59, Down 80, Alt+1 120 ...)
    Resized,    // the terminal changed size; the screen has been repainted
    HangUp      // the terminal is gone, or its input ended
  };
  Kind kind = Kind::Character;
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;  // for Character keys too, where the terminal tells it (letters, digits)
  std::uint8_t modifiers = kNoModifier;
  bool pasted = false;  // part of a bracketed paste: data, never a command

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

}  // namespace tolbrix::platform
