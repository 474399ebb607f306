// Code page 437, the program's own character set, and its conversions: to and from Unicode and
// UTF-8 (the terminal, the desktop, the shipped UTF-8 sources) and to and from the Windows code
// page 1252 (clipboard, GEDCOM, output files and web pages).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::base {

// Whether the codes 1 to 31 and 127 are control characters or the pictures that the screen shows
// for them (smileys, card suits, arrows, the pilcrow 20 and the section sign 21).
enum class ControlCodes { Keep, AsPictures };

// Whether a small letter that stands for a capital code page 437 lacks ("LEFèVRE", letter_case.h)
// is written as that capital: so it is in what a reader sees, and as stored where the stored
// letter must come back.
enum class Capitals { AsStored, Restored };

char32_t cp437ToUnicode(unsigned char c, ControlCodes controls = ControlCodes::Keep);
// The character at `at` of text, which the letters around it may make a capital.
char32_t cp437ToUnicode(std::string_view text, std::size_t at, ControlCodes controls, Capitals capitals);
// The code page 437 character of u; the pictures of the control codes give those codes.
std::optional<unsigned char> unicodeToCp437(char32_t u);

std::string unicodeToUtf8(char32_t u);
std::string cp437ToUtf8(std::string_view text, ControlCodes controls = ControlCodes::Keep,
                        Capitals capitals = Capitals::AsStored);

struct Cp437Text {
  std::string text;                         // "?" for each character that code page 437 lacks
  std::optional<std::size_t> firstMissing;  // byte offset in the UTF-8 source of the first of them
};
// Malformed UTF-8 counts as missing, one byte at a time.
Cp437Text utf8ToCp437(std::string_view utf8);

// The text of a file that the user reads in: UTF-8 when the whole of it is well-formed UTF-8
// (a byte-order mark at its start left out), code page 437 otherwise. A file read only in part
// may end in the middle of a UTF-8 character, which is then left out.
std::string textFileToCp437(std::string_view bytes, bool readInPart = false);

// Between code page 1252 and code page 437. Characters that the other page lacks become a near
// letter or are dropped, so neither direction produces a blank from a code above 127.
std::string ANSInaarOEM(std::string_view text);
std::string OEMnaarANSI(std::string_view text, Capitals capitals = Capitals::AsStored);
// The same, onto the end of out.
void appendOEMnaarANSI(std::string& out, std::string_view text, Capitals capitals = Capitals::AsStored);

}  // namespace tolbrix::base
