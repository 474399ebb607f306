// Code page 437, the programs' character set, against Unicode and UTF-8: every byte that is
// shown on the terminal passes through here, so no data byte ever reaches it as a control code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::platform {

// The glyph of a code page 437 byte; the codes 1 to 31 and 127 have their picture, 0 is a blank.
char32_t glyphOf(std::uint8_t cp437);

// The code page 437 byte for a typed or pasted character. Glyph pictures of the control codes
// map back only when asked for (a saved screen), never when typed.
enum class ControlGlyphs : std::uint8_t { Refuse, Accept };
std::optional<std::uint8_t> fromUnicode(char32_t character, ControlGlyphs glyphs = ControlGlyphs::Refuse);

// What stands in code page 437 for a character that it lacks: its plain letter ("L" for "Ł"), a
// look-alike, or a few letters ("OE" for "Œ"); "" when there is none. The ø becomes the φ's byte,
// which the programs have always kept for it and every export writes as ø again, so a φ read from
// another program's file becomes an f. Typed and pasted text and values read from other programs'
// files fold alike.
std::string_view nearLetters(char32_t character);

void appendUtf8(std::string& out, char32_t character);
// Code page 437 text as UTF-8, every byte by its glyph; text for another program keeps its
// tabs and line ends.
enum class LineEnds : std::uint8_t { AsGlyphs, Keep };
std::string cp437ToUtf8(std::string_view cp437, LineEnds lineEnds = LineEnds::AsGlyphs);
// UTF-8 as code page 437; characters the code page lacks become their near letters, the others
// and control codes are left out except tab, CR and LF.
std::string utf8ToCp437(std::string_view utf8);

// Decodes one UTF-8 character from the front; nullopt when the text ends inside it.
struct Utf8Step {
  char32_t character;  // U+FFFD for a malformed byte
  std::size_t length;
};
std::optional<Utf8Step> decodeUtf8(std::string_view bytes);

}  // namespace tolbrix::platform
