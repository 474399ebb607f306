// A key as the terminal delivers it: a code page 437 character or a PC scan code, with the
// modifiers that were held. The programs' own key values (a character, or 0 and the scan
// code) are made from this in the base library.
#pragma once

#include <cstdint>

namespace tolbrix::platform {

// The modifiers held with a key, as bits.
inline constexpr std::uint8_t kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4;

struct KeyEvent {
  enum class Kind : std::uint8_t {
    Character,  // character holds the code page 437 code (1 to 31 for Ctrl+letter, 8, 9, 13, 27 ...)
    Extended,   // scanCode holds the PC scan code of an extended key (F1 59, Down 80, Alt+1 120 ...)
    HangUp,     // the terminal is gone, or its input ended
    Resized     // the terminal changed its size, and the program lays its screen out anew
  };
  Kind kind = Kind::Character;
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;  // for Character keys too, where the key has one (letters, digits, Enter ...)
  std::uint8_t modifiers = kNoModifier;
  bool pasted = false;  // part of a bracketed paste: data, never a command

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The PC's extended key codes, the second character of a two-character key value.
namespace scan {
inline constexpr std::uint8_t kAltQ = 16, kAltW = 17, kAltA = 30, kAltZ = 44;
inline constexpr std::uint8_t kShiftTab = 15, kAltEnter = 28, kAltEsc = 1, kAltBackspace = 14;
inline constexpr std::uint8_t kF1 = 59, kF10 = 68, kF11 = 133, kF12 = 134;
inline constexpr std::uint8_t kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;
inline constexpr std::uint8_t kShiftF11 = 135, kShiftF12 = 136, kCtrlF11 = 137, kCtrlF12 = 138;
inline constexpr std::uint8_t kAltF11 = 139, kAltF12 = 140;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kCentre = 76, kRight = 77;
inline constexpr std::uint8_t kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
inline constexpr std::uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119, kCtrlPageUp = 132, kCtrlUp = 141, kCtrlDown = 145;
inline constexpr std::uint8_t kCtrlInsert = 146, kCtrlDelete = 147, kCtrlTab = 148;
inline constexpr std::uint8_t kAlt1 = 120, kAlt0 = 129, kAltMinus = 130, kAltEquals = 131;
inline constexpr std::uint8_t kAltHome = 151, kAltUp = 152, kAltPageUp = 153, kAltLeft = 155;
inline constexpr std::uint8_t kAltRight = 157, kAltEnd = 159, kAltDown = 160, kAltPageDown = 161;
inline constexpr std::uint8_t kAltInsert = 162, kAltDelete = 163, kAltTab = 165;
}  // namespace scan

}  // namespace tolbrix::platform
