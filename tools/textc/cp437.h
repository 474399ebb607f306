// Code page 437, the character set of every file that the programs read: decoding the UTF-8
// of our sources and finding each character's byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::textc {

// What the glyph forms of the control codes (☺ for 1, ♥ for 3, § for 21, ...) stand for.
enum class ControlGlyphs {
  Refused,  // a text: a control code must be written on purpose, as an escape
  AsCodes,  // a data file: the glyph is read as the control code that shows it
};

// The byte of code page 437 that shows the character, when there is one.
[[nodiscard]] std::optional<unsigned char> codePage437Byte(char32_t character, ControlGlyphs glyphs);

// "U+00E9", for messages about a character.
[[nodiscard]] std::string codePointName(char32_t character);

// Reads one UTF-8 character from the front of `text` and removes it; nothing when the bytes
// there are not UTF-8.
[[nodiscard]] std::optional<char32_t> takeUtf8(std::string_view& text);

}  // namespace tolbrix::textc
