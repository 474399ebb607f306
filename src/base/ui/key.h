// Key values as every screen sees them: one character for an ordinary key, or character 0 and
// the PC scan code for an extended key. Also the key lists with which a menu, list or editor
// names the further keys that end it, and the decoding of character tags such as "<27>".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text/letter_case.h"
#include "platform/terminal/keys.h"

namespace tolbrix::base {

using Key = std::string;

// The scan codes of the extended keys are the terminal's own: scan::kDown, scan::kF1 ...
namespace scan = platform::scan;

// Control characters with a meaning of their own.
enum Control : char {
  kCtrlA = 1,
  kCtrlC = 3,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kCtrlQ = 17,
  kCtrlS = 19,
  kPilcrow = 20,
  kSection = 21,
  kCtrlV = 22,
  kEsc = 27,
};

inline Key extendedKey(std::uint8_t scan) {
  return Key{'\0', static_cast<char>(scan)};
}
// No key of the keyboard: the terminal shrank under a tall screen, which lays itself out in the
// rows left (see ResizeEndsKeyWait). Written "<0+255>" in a key list.
inline constexpr std::uint8_t kScreenResizedScan = 255;
inline Key screenResized() {
  return extendedKey(kScreenResizedScan);
}
inline Key charKey(char c) {
  return Key(1, c);
}
inline bool isExtended(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}
inline bool isExtended(std::string_view key, std::uint8_t scan) {
  return isExtended(key) && static_cast<std::uint8_t>(key[1]) == scan;
}
inline std::uint8_t scanOf(std::string_view key) {
  return isExtended(key) ? static_cast<std::uint8_t>(key[1]) : 0;
}
inline bool isCharacter(std::string_view key) {
  return key.size() == 1;
}
// The capital of a character as the code page 437 case table has it.
inline char capitalOf(char c) {
  return static_cast<char>(upperCase(static_cast<unsigned char>(c)));
}
inline bool isChar(std::string_view key, char c) {
  return key.size() == 1 && key[0] == c;
}

// The tag of a key in a key list: "<27>" for Esc, "<0+80>" for Down.
std::string keyTag(std::string_view key);

// The key that a tag names: "<27>" is Esc, "<0+66>" is F8. A text that is no single tag is
// taken as the key itself.
Key keyOfTag(std::string_view tag);

// The special key lists.
inline constexpr std::string_view kKeyListStop = "STOP";  // a picker only draws and returns
inline constexpr std::string_view kKeyListAll = "ALL";    // every key ends the line editor

// A key list is blank-separated tokens, each a key itself or its tag.
bool keyListHasKey(std::string_view list, std::string_view key);  // the key itself between blanks
bool keyListHasTag(std::string_view list, std::string_view key);  // its tag between blanks
inline bool keyListMatches(std::string_view list, std::string_view key) {
  return keyListHasKey(list, key) || keyListHasTag(list, key);
}

// ToetsCodes: every "<n>" with n the plain decimal form of 0..255 becomes character n; any
// other bracketed text stays as it is.
std::string ToetsCodes(std::string_view text);

}  // namespace tolbrix::base
