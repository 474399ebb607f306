// FunctieToetsBalk: the line editor in which list and chart definitions get their screen
// texts. F2 to F9 type the common line-drawing characters, F1 picks any character from the
// special-character chooser and F10 types the one picked last; a key bar on row 25 says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ui/key.h"

namespace tolbrix::config {

// The character picked last with F1, for F10 in any later field of the program.
extern std::string LASTCHAR;

// The line-drawing character of F2 to F9; nothing for any other key.
std::optional<char> boxCharacterOf(std::uint8_t scan);

// A character put into a field of a fixed length at a 1-based cursor, inserted or written over
// the one there; the field keeps its length, so an insertion pushes the last character out.
struct FieldEdit {
  std::string text;
  int cursor;
};
FieldEdit putCharacter(std::string_view text, int length, int cursor, char c, bool insert);

// The text of the key bar, with its hotkey markers.
std::string boxKeyBar(std::string_view lastChar);

// text: the value, returned exactly as long as the field. position: the field length in bits 0
// to 7, the cursor in bits 8 to 15, in and out. keys: in, the further keys that end the editing;
// out, the key that ended it. The allowed characters are ignored: every character may be typed.
void FunctieToetsBalk(std::string& text, int& flags, int& position, base::Key& keys,
                      std::string_view allowed);

}  // namespace tolbrix::config
