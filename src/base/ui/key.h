// Key values as every screen sees them: one character for an ordinary key, or character 0 and
// the PC scan code for an extended key. Also the key lists with which a menu, list or editor
// names the further keys that end it, and the decoding of character tags such as "<27>".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

using Key = std::string;

// Scan codes of the extended keys the screens act on.
enum Scan : std::uint8_t {
  kScanAltQ = 16,
  kScanAltW = 17,
  kScanAltA = 30,
  kScanAltZ = 44,
  kScanF1 = 59,
  kScanF10 = 68,
  kScanHome = 71,
  kScanUp = 72,
  kScanPageUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPageDown = 81,
  kScanIns = 82,
  kScanDel = 83,
  kScanShiftF1 = 84,
  kScanCtrlF1 = 94,
  kScanAltF1 = 104,
  kScanCtrlLeft = 115,
  kScanCtrlRight = 116,
  kScanCtrlEnd = 117,
  kScanCtrlHome = 119,
  kScanAlt1 = 120,  // Alt+1 .. Alt+9 are 120 .. 128, Alt+0 is 129
  kScanAlt0 = 129,
  kScanF11 = 133,
  kScanF12 = 134,
  kScanShiftF11 = 135,
  kScanShiftF12 = 136,
  kScanCtrlF11 = 137,
  kScanCtrlF12 = 138,
  kScanAltF11 = 139,
  kScanAltF12 = 140,
  kScanCtrlUp = 141,
  kScanCtrlDown = 145,
};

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
inline bool isChar(std::string_view key, char c) {
  return key.size() == 1 && key[0] == c;
}

// The tag of a key in a key list: "<27>" for Esc, "<0+80>" for Down.
std::string keyTag(std::string_view key);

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

namespace tolbrix::base {
// The capital of a code page 437 letter, accented ones included; other characters unchanged.
char upper437(char c);
}  // namespace tolbrix::base
