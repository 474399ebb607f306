#include "platform/terminal/key_codes.h"

#include <cctype>

namespace tolbrix::platform {

namespace {

struct ExtendedCodes {
  NamedKey key;
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr ExtendedCodes kExtended[] = {
    {NamedKey::F1, 59, 84, 94, 104},        {NamedKey::F2, 60, 85, 95, 105},
    {NamedKey::F3, 61, 86, 96, 106},        {NamedKey::F4, 62, 87, 97, 107},
    {NamedKey::F5, 63, 88, 98, 108},        {NamedKey::F6, 64, 89, 99, 109},
    {NamedKey::F7, 65, 90, 100, 110},       {NamedKey::F8, 66, 91, 101, 111},
    {NamedKey::F9, 67, 92, 102, 112},       {NamedKey::F10, 68, 93, 103, 113},
    {NamedKey::F11, 133, 135, 137, 139},    {NamedKey::F12, 134, 136, 138, 140},
    {NamedKey::Home, 71, 71, 119, 151},     {NamedKey::Up, 72, 72, 141, 152},
    {NamedKey::PageUp, 73, 73, 132, 153},   {NamedKey::Left, 75, 75, 115, 155},
    {NamedKey::Centre, 76, 76, 143, 76},    {NamedKey::Right, 77, 77, 116, 157},
    {NamedKey::End, 79, 79, 117, 159},      {NamedKey::Down, 80, 80, 145, 160},
    {NamedKey::PageDown, 81, 81, 118, 161}, {NamedKey::Insert, 82, 82, 146, 162},
    {NamedKey::Delete, 83, 83, 147, 163},
};

}  // namespace

std::uint8_t scanCodeOf(std::uint8_t character) {
  static constexpr char kRowQ[] = "qwertyuiop";  // 16 to 25
  static constexpr char kRowA[] = "asdfghjkl";   // 30 to 38
  static constexpr char kRowZ[] = "zxcvbnm";     // 44 to 50
  static constexpr struct {
    char character;
    std::uint8_t code;
  } kOthers[] = {{'-', 12}, {'=', 13},  {'[', 26}, {']', 27}, {';', 39}, {'\'', 40},
                 {'`', 41}, {'\\', 43}, {',', 51}, {'.', 52}, {'/', 53}, {' ', 57}};
  const int lower = std::tolower(character);
  for (int i = 0; kRowQ[i]; ++i)
    if (kRowQ[i] == lower) return static_cast<std::uint8_t>(16 + i);
  for (int i = 0; kRowA[i]; ++i)
    if (kRowA[i] == lower) return static_cast<std::uint8_t>(30 + i);
  for (int i = 0; kRowZ[i]; ++i)
    if (kRowZ[i] == lower) return static_cast<std::uint8_t>(44 + i);
  if (character >= '1' && character <= '9') return static_cast<std::uint8_t>(character - '1' + 2);
  if (character == '0') return 11;
  for (const auto& [c, code] : kOthers)
    if (c == character) return code;
  return 0;
}

namespace {

KeyEvent character(std::uint8_t code, std::uint8_t scanCode, std::uint8_t modifiers) {
  return {KeyEvent::Kind::Character, code, scanCode, modifiers, false};
}

KeyEvent extended(std::uint8_t code, std::uint8_t modifiers) {
  return {KeyEvent::Kind::Extended, 0, code, modifiers, false};
}

KeyEvent composeEditingKey(const KeyPress& press) {
  const std::uint8_t mods = press.modifiers;
  const bool alt = mods & kAlt, ctrl = mods & kCtrl, shift = mods & kShift;
  switch (press.named) {
    case NamedKey::Enter:
      if (alt) return extended(scan::kAltEnter, mods);
      return character(ctrl ? 10 : 13, 28, mods);
    case NamedKey::Tab:
      if (alt) return extended(scan::kAltTab, mods);
      if (ctrl) return extended(scan::kCtrlTab, mods);
      if (shift) return extended(scan::kShiftTab, mods);
      return character(9, 15, mods);
    case NamedKey::Backspace:
      if (alt) return extended(scan::kAltBackspace, mods);
      return character(ctrl ? 127 : 8, 14, mods);
    default:  // Escape
      if (alt) return extended(scan::kAltEsc, mods);
      return character(27, 1, mods);
  }
}

KeyEvent composeCharacter(std::uint8_t c, std::uint8_t mods) {
  const std::uint8_t scanCode = scanCodeOf(c);
  if ((mods & kAlt) && scanCode != 0 && scanCode != 57) {
    if (c >= '1' && c <= '9') return extended(static_cast<std::uint8_t>(scan::kAlt1 + c - '1'), mods);
    if (c == '0') return extended(scan::kAlt0, mods);
    if (c == '-') return extended(scan::kAltMinus, mods);
    if (c == '=') return extended(scan::kAltEquals, mods);
    return extended(scanCode, mods);
  }
  if (mods & kCtrl) {
    if (std::isalpha(c))
      return character(static_cast<std::uint8_t>(std::tolower(c) - 'a' + 1), scanCode, mods);
    static constexpr struct {
      char typed;
      std::uint8_t code;
    } kCtrlPunctuation[] = {{'[', 27}, {'\\', 28}, {']', 29}, {'^', 30}, {'6', 30}, {'_', 31}, {'-', 31}};
    for (const auto& [typed, code] : kCtrlPunctuation)
      if (typed == c) return character(code, scanCode, mods);
  }
  if ((mods & kShift) && c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
  return character(c, scanCode, mods);
}

}  // namespace

NamedKey functionKey(int number) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + number - 1);
}

KeyEvent composeKey(const KeyPress& press) {
  if (press.named == NamedKey::None) return composeCharacter(press.character, press.modifiers);
  for (const auto& codes : kExtended) {
    if (codes.key != press.named) continue;
    const std::uint8_t mods = press.modifiers;
    const std::uint8_t code = (mods & kAlt)     ? codes.alt
                              : (mods & kCtrl)  ? codes.ctrl
                              : (mods & kShift) ? codes.shift
                                                : codes.plain;
    return extended(code, mods);
  }
  return composeEditingKey(press);
}

}  // namespace tolbrix::platform
