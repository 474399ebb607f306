// How a key that the terminal names (F5, Ctrl+Left, Alt+x) becomes the PC's key value. The
// decoder finds the key and its modifiers; the table here gives the code that a PC keyboard
// gives for that combination, Alt before Ctrl before Shift as the PC ranks them.
#pragma once

#include <cstdint>

#include "platform/terminal/keys.h"

namespace tolbrix::platform {

enum class NamedKey : std::uint8_t {
  None,  // an ordinary character
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Centre,
  Enter,
  Tab,
  Backspace,
  Escape
};

NamedKey functionKey(int number);  // 1 to 12

// One key press as the terminal reported it: a named key, or a code page 437 character (a
// letter in the case it was typed), and the modifiers held.
struct KeyPress {
  NamedKey named = NamedKey::None;
  std::uint8_t character = 0;
  std::uint8_t modifiers = kNoModifier;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

KeyEvent composeKey(const KeyPress& press);

// The PC scan code of the key that types an ASCII letter, digit or sign; 0 for other characters.
std::uint8_t scanCodeOf(std::uint8_t character);

}  // namespace tolbrix::platform
