#include "cp437.h"

#include <cstdio>

#include "base/text/code_page.h"

namespace tolbrix::textc {

namespace {

// Characters that are commonly typed for one that the code page has: Greek beta and mu.
struct Alias {
  char32_t character;
  unsigned char byte;
};
constexpr Alias kAliases[] = {{0x03B2, 0xE1}, {0x03BC, 0xE6}};

}  // namespace

std::optional<unsigned char> codePage437Byte(char32_t character, ControlGlyphs glyphs) {
  if (character < 0x80) return static_cast<unsigned char>(character);
  const auto byte = base::unicodeToCp437(character);
  if (byte && *byte >= 0x80) return byte;
  for (const Alias& alias : kAliases)
    if (alias.character == character) return alias.byte;
  // What is left is the picture of a control code, which a text must write as an escape.
  if (byte && glyphs == ControlGlyphs::AsCodes) return byte;
  return std::nullopt;
}

std::string codePointName(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

std::optional<char32_t> takeUtf8(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  struct Form {
    unsigned char mask, value;
    std::size_t length;
    char32_t smallest;
  };
  constexpr Form kForms[] = {
      {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  for (const Form& form : kForms) {
    if ((lead & form.mask) != form.value) continue;
    if (text.size() < form.length) return std::nullopt;
    char32_t character = lead & static_cast<unsigned char>(~form.mask);
    for (std::size_t i = 1; i < form.length; ++i) {
      const auto next = static_cast<unsigned char>(text[i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      character = (character << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    if (character < form.smallest || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF)
      return std::nullopt;
    text.remove_prefix(form.length);
    return character;
  }
  return std::nullopt;
}

}  // namespace tolbrix::textc
