#include "gedcom/text/character_sets.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "base/text/code_page.h"
#include "base/text/letter_case.h"

namespace tolbrix::gedcom {
namespace {

constexpr unsigned char kFirstDiacritic = 0xE0;
constexpr unsigned char kFirstSpecial = 0x80;

// A letter with an ANSEL diacritic in front, and the code page 437 character it makes.
struct Composition {
  unsigned char diacritic;
  char base;
  unsigned char cp437;
  bool exported;  // the underlined a and o read in, but an export never writes them
};

constexpr Composition kCompositions[] = {
    // grave
    {0xE1, 'a', 0x85, true},
    {0xE1, 'e', 0x8A, true},
    {0xE1, 'i', 0x8D, true},
    {0xE1, 'o', 0x95, true},
    {0xE1, 'u', 0x97, true},
    // acute
    {0xE2, 'a', 0xA0, true},
    {0xE2, 'e', 0x82, true},
    {0xE2, 'i', 0xA1, true},
    {0xE2, 'o', 0xA2, true},
    {0xE2, 'u', 0xA3, true},
    {0xE2, 'E', 0x90, true},
    // circumflex
    {0xE3, 'a', 0x83, true},
    {0xE3, 'e', 0x88, true},
    {0xE3, 'i', 0x8C, true},
    {0xE3, 'o', 0x93, true},
    {0xE3, 'u', 0x96, true},
    // tilde
    {0xE4, 'n', 0xA4, true},
    {0xE4, 'N', 0xA5, true},
    // umlaut
    {0xE8, 'a', 0x84, true},
    {0xE8, 'e', 0x89, true},
    {0xE8, 'i', 0x8B, true},
    {0xE8, 'o', 0x94, true},
    {0xE8, 'u', 0x81, true},
    {0xE8, 'y', 0x98, true},
    {0xE8, 'A', 0x8E, true},
    {0xE8, 'O', 0x99, true},
    {0xE8, 'U', 0x9A, true},
    // circle above
    {0xEA, 'a', 0x86, true},
    {0xEA, 'A', 0x8F, true},
    // cedilla
    {0xF0, 'c', 0x87, true},
    {0xF0, 'C', 0x80, true},
    // underscore
    {0xF6, 'a', 0xA6, false},
    {0xF6, 'o', 0xA7, false},
};

// An ANSEL special character and what it reads as; the stroked and hooked letters lose their mark.
struct Special {
  unsigned char ansel;
  std::string_view cp437;
  bool exported;
};

constexpr Special kSpecials[] = {
    {0xA1, "L", false},   {0xA2, "O", false},    {0xA3, "D", false},   {0xA5, "\x92", true},
    {0xA6, "OE", false},  {0xA8, "\xF9", false}, {0xAB, "\xF1", true}, {0xAC, "O", false},
    {0xAD, "U", false},   {0xB1, "l", false},    {0xB2, "o", false},   {0xB3, "d", false},
    {0xB5, "\x91", true}, {0xB6, "oe", false},   {0xB9, "\x9C", true}, {0xBC, "o", false},
    {0xBD, "u", false},   {0xC0, "\xF8", true},  {0xC5, "\xA8", true}, {0xC6, "\xAD", true},
    {0xCF, "\xE1", true},
};

bool isDiacritic(unsigned char c) {
  return c >= kFirstDiacritic;
}

struct AnselTables {
  struct Letter {
    unsigned char cp437;
    bool exported;
  };
  std::array<std::string_view, 0x60> specials{};           // by byte - 0x80
  std::array<bool, 0x60> exact{};                          // the special reads as itself
  std::unordered_map<std::uint16_t, Letter> compositions;  // diacritic << 8 | base
  std::array<std::string, 0x80> exports{};                 // by code page 437 byte - 0x80

  AnselTables() {
    for (const Special& s : kSpecials) {
      specials[s.ansel - kFirstSpecial] = s.cp437;
      exact[s.ansel - kFirstSpecial] = s.exported;
      if (s.exported)
        exports[static_cast<unsigned char>(s.cp437[0]) - 0x80] = std::string(1, static_cast<char>(s.ansel));
    }
    for (const Composition& c : kCompositions) {
      compositions[static_cast<std::uint16_t>(c.diacritic << 8 | static_cast<unsigned char>(c.base))] = {
          c.cp437, c.exported};
      if (c.exported) exports[c.cp437 - 0x80] = {static_cast<char>(c.diacritic), c.base};
    }
  }
};

const AnselTables& ansel() {
  static const AnselTables tables;
  return tables;
}

// Where the first byte above 127 stands; text before it is copied as it is.
std::size_t firstHighByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return i;
  return text.size();
}

struct Utf8Tables {
  std::array<std::string, 0x80> forms{};                   // by code page 437 byte - 0x80
  std::unordered_map<std::uint32_t, unsigned char> codes;  // the bytes of a form, packed

  Utf8Tables() {
    for (int c = 0x80; c <= 0xFE; ++c) {
      const std::string form = base::cp437ToUtf8(std::string(1, static_cast<char>(c)));
      forms[c - 0x80] = form;
      std::uint32_t key = 0;
      for (const char b : form) key = key << 8 | static_cast<unsigned char>(b);
      codes[key] = static_cast<unsigned char>(c);
    }
    forms[0x7F] = " ";
  }

  std::optional<unsigned char> code(std::string_view sequence) const {
    std::uint32_t key = 0;
    for (const char b : sequence) key = key << 8 | static_cast<unsigned char>(b);
    const auto found = codes.find(key);
    if (found == codes.end()) return std::nullopt;
    return found->second;
  }
};

const Utf8Tables& utf8() {
  static const Utf8Tables tables;
  return tables;
}

// How many bytes a UTF-8 sequence with this lead byte claims, itself included.
std::size_t claimedLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 1;
}

Converted anselIn(std::string_view text) {
  std::size_t i = firstHighByte(text);
  if (i == text.size()) return {std::string(text), 0};
  const AnselTables& tables = ansel();
  Converted out{std::string(text.substr(0, i)), 0};
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < kFirstSpecial) {
      out.text += text[i++];
    } else if (!isDiacritic(b)) {
      const std::string_view special = tables.specials[b - kFirstSpecial];
      out.text += special;
      if (!tables.exact[b - kFirstSpecial]) ++out.changed;
      ++i;
    } else {
      // Of several marks in a row only the one next to the letter can be shown.
      while (i + 1 < text.size() && isDiacritic(static_cast<unsigned char>(text[i + 1]))) {
        ++i;
        ++out.changed;
      }
      if (i + 1 >= text.size()) {
        ++out.changed;
        break;
      }
      const auto mark = static_cast<unsigned char>(text[i]);
      const auto letter = static_cast<unsigned char>(text[i + 1]);
      const auto found = tables.compositions.find(static_cast<std::uint16_t>(mark << 8 | letter));
      if (found == tables.compositions.end() || !found->second.exported) ++out.changed;
      out.text += found == tables.compositions.end() ? static_cast<char>(letter)
                                                     : static_cast<char>(found->second.cp437);
      i += 2;
    }
  }
  return out;
}

Converted utf8In(std::string_view text) {
  std::size_t i = firstHighByte(text);
  if (i == text.size()) return {std::string(text), 0};
  const Utf8Tables& tables = utf8();
  Converted out{std::string(text.substr(0, i)), 0};
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.text += text[i++];
      continue;
    }
    const std::size_t length = claimedLength(b);
    if (i + length > text.size()) {  // cut off by the end of the value
      ++out.changed;
      break;
    }
    const std::string_view sequence = text.substr(i, length);
    const auto code = length <= 3 && length > 1 ? tables.code(sequence) : std::nullopt;
    if (!code) ++out.changed;
    out.text += code ? static_cast<char>(*code) : '?';
    i += length;
  }
  return out;
}

// The bytes of code page 1252 that come back from code page 437 as they were; the others have
// no place there and become a near letter or nothing.
const std::array<bool, 0x80>& ansiKeptWhole() {
  static const std::array<bool, 0x80> kept = [] {
    std::array<bool, 0x80> table{};
    for (int c = 0x80; c <= 0xFF; ++c) {
      const std::string ansi(1, static_cast<char>(c));
      table[static_cast<std::size_t>(c - 0x80)] = base::OEMnaarANSI(base::ANSInaarOEM(ansi)) == ansi;
    }
    return table;
  }();
  return kept;
}

Converted ansiIn(std::string_view text) {
  if (firstHighByte(text) == text.size()) return {std::string(text), 0};
  const std::array<bool, 0x80>& kept = ansiKeptWhole();
  int changed = 0;
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80 && !kept[static_cast<unsigned char>(c) - 0x80U]) ++changed;
  return {base::ANSInaarOEM(text), changed};
}

}  // namespace

std::optional<CharacterSet> characterSetNamed(std::string_view headCharValue) {
  const std::string name = base::UPCASE(headCharValue);
  if (name == "ANSEL") return CharacterSet::Ansel;
  if (name == "ASCII" || name == "IBMPC") return CharacterSet::Ascii;
  if (name == "ANSI") return CharacterSet::Ansi;
  if (name == "UTF-8") return CharacterSet::Utf8;
  return std::nullopt;
}

std::string_view characterSetName(CharacterSet set) {
  switch (set) {
    case CharacterSet::Ansel:
      return "ANSEL";
    case CharacterSet::Ascii:
      return "ASCII";
    case CharacterSet::Ansi:
      return "ANSI";
    case CharacterSet::Utf8:
      return "UTF-8";
  }
  return "ANSEL";
}

std::string ANSELnaarOEM(std::string_view text) {
  return anselIn(text).text;
}

std::string OEMnaarANSEL(std::string_view text) {
  std::size_t i = firstHighByte(text);
  if (i == text.size()) return std::string(text);
  const AnselTables& tables = ansel();
  std::string out(text.substr(0, i));
  for (; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80)
      out += text[i];
    else
      out += tables.exports[b - 0x80];
  }
  return out;
}

std::string UTF8naarOEM(std::string_view text) {
  return utf8In(text).text;
}

std::string OEMnaarUTF8(std::string_view text) {
  std::size_t i = firstHighByte(text);
  if (i == text.size()) return std::string(text);
  const Utf8Tables& tables = utf8();
  std::string out(text.substr(0, i));
  out.reserve(text.size() + text.size() / 4);
  for (; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80)
      out += text[i];
    else
      out += tables.forms[b - 0x80];
  }
  return out;
}

Converted convertedIn(CharacterSet set, std::string_view text) {
  switch (set) {
    case CharacterSet::Ansel:
      return anselIn(text);
    case CharacterSet::Ascii:
      return {std::string(text), 0};
    case CharacterSet::Ansi:
      return ansiIn(text);
    case CharacterSet::Utf8:
      return utf8In(text);
  }
  return {std::string(text), 0};
}

std::string fromCharacterSet(CharacterSet set, std::string_view text) {
  return convertedIn(set, text).text;
}

std::string toCharacterSet(CharacterSet set, std::string_view cp437) {
  switch (set) {
    case CharacterSet::Ansel:
      return OEMnaarANSEL(cp437);
    case CharacterSet::Ascii:
      return std::string(cp437);
    case CharacterSet::Ansi:
      return base::OEMnaarANSI(cp437);
    case CharacterSet::Utf8:
      return OEMnaarUTF8(cp437);
  }
  return std::string(cp437);
}

}  // namespace tolbrix::gedcom
