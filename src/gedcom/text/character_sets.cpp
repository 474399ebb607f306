#include "gedcom/text/character_sets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "base/text/code_page.h"
#include "base/text/letter_case.h"
#include "platform/terminal/code_page.h"

namespace tolbrix::gedcom {
namespace {

constexpr unsigned char kFirstDiacritic = 0xE0;
// The program keeps the ø, which code page 437 lacks, as the φ; every export writes it as ø again.
constexpr unsigned char kStandInForSlashedO = 0xED;
constexpr unsigned char kAnselSlashedO = 0xB2;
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
    {0xA1, "L", false},   {0xA2, "O", false},    {0xA3, "D", false},    {0xA5, "\x92", true},
    {0xA6, "OE", false},  {0xA8, "\xF9", false}, {0xAB, "\xF1", true},  {0xAC, "O", false},
    {0xAD, "U", false},   {0xB1, "l", false},    {0xB2, "\xED", false}, {0xB3, "d", false},
    {0xB5, "\x91", true}, {0xB6, "oe", false},   {0xB9, "\x9C", true},  {0xBC, "o", false},
    {0xBD, "u", false},   {0xC0, "\xF8", true},  {0xC5, "\xA8", true},  {0xC6, "\xAD", true},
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
    exports[kStandInForSlashedO - 0x80] = std::string(1, static_cast<char>(kAnselSlashedO));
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

// The text with each byte above 127 replaced by its entry of the table, which may be longer or
// empty: the writing of a line in each set.
std::string throughTable(std::string_view text, const std::array<std::string, 0x80>& table) {
  std::size_t i = firstHighByte(text);
  if (i == text.size()) return std::string(text);
  std::string out(text.substr(0, i));
  out.reserve(text.size() + text.size() / 4);
  for (; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80)
      out += text[i];
    else
      out += table[b - 0x80];
  }
  return out;
}

// Code page 1252 from 128 to 159 in Unicode; 0 where the page has no character. From 160 on the
// page is Unicode's own.
constexpr char32_t kAnsiControlsHalf[32] = {
    U'€', 0,    U'‚', U'ƒ', U'„', U'…', U'†', U'‡', U'ˆ', U'‰', U'Š', U'‹', U'Œ', 0, U'Ž', 0,  //
    0,    U'‘', U'’', U'“', U'”', U'•', U'–', U'—', U'˜', U'™', U'š', U'›', U'œ', 0, U'ž', U'Ÿ',
};

char32_t ansiToUnicode(unsigned char c) {
  return c >= 0x80 && c < 0xA0 ? kAnsiControlsHalf[c - 0x80] : c;
}

// What stands in code page 437 for a character of another set that the page lacks, as typed
// letters fold.
std::optional<std::string_view> nearLetter(char32_t u) {
  const std::string_view near = platform::nearLetters(u);
  if (near.empty()) return std::nullopt;
  return near;
}

// The code page 437 byte of a character above 127; the pictures of the control codes are no such
// character, since a value never holds a control code.
std::optional<unsigned char> upperCp437(char32_t u) {
  const std::optional<unsigned char> code = base::unicodeToCp437(u);
  if (!code || *code < 0x80) return std::nullopt;
  return code;
}

// Code page 1252 from 128 on, read into code page 437: each character that the page has, the near
// letter of one that it lacks, or nothing.
struct AnsiTables {
  std::array<std::string, 0x80> in{};
  std::array<bool, 0x80> exact{};
  std::array<std::string, 0x80> out{};  // by code page 437 byte - 0x80

  AnsiTables() {
    for (int c = 0x80; c <= 0xFF; ++c) {
      const char32_t u = ansiToUnicode(static_cast<unsigned char>(c));
      const std::size_t at = static_cast<std::size_t>(c - 0x80);
      if (const auto code = u == 0 ? std::nullopt : upperCp437(u)) {
        in[at] = std::string(1, static_cast<char>(*code));
        exact[at] = true;
      } else if (const auto near = nearLetter(u)) {
        in[at] = std::string(*near);
      }
    }
    // Each character of code page 437 that code page 1252 holds too goes out as itself; the rest
    // as the program's own conversion has it.
    for (int c = 0x80; c <= 0xFF; ++c) {
      const std::size_t at = static_cast<std::size_t>(c - 0x80);
      out[at] = base::OEMnaarANSI(std::string(1, static_cast<char>(c)));
      if (!out[at].empty()) continue;
      const char32_t u = base::cp437ToUnicode(static_cast<unsigned char>(c));
      for (int a = 0xA0; a <= 0xFF; ++a)
        if (ansiToUnicode(static_cast<unsigned char>(a)) == u) out[at] = std::string(1, static_cast<char>(a));
    }
  }
};

const AnsiTables& ansi() {
  static const AnsiTables tables;
  return tables;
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
      // The φ's byte holds the ø, so a φ read in is taken as a letter that the page lacks.
      if (c != kStandInForSlashedO) codes[key] = static_cast<unsigned char>(c);
    }
    forms[0x7F] = " ";
    forms[kStandInForSlashedO - 0x80] = base::unicodeToUtf8(U'ø');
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

// The character of a well-formed sequence of two or three bytes; 0 for any other.
char32_t decoded(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  for (std::size_t i = 1; i < sequence.size(); ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  if (sequence.size() == 2) return char32_t{byte(0) & 0x1FU} << 6 | (byte(1) & 0x3FU);
  if (sequence.size() == 3)
    return char32_t{byte(0) & 0x0FU} << 12 | char32_t{byte(1) & 0x3FU} << 6 | (byte(2) & 0x3FU);
  return 0;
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
    i += length;
    if (code) {
      out.text += static_cast<char>(*code);
      continue;
    }
    ++out.changed;
    const auto near = length <= 3 ? nearLetter(decoded(sequence)) : std::nullopt;
    out.text += near ? *near : "?";
  }
  return out;
}

Converted ansiIn(std::string_view text) {
  std::size_t i = firstHighByte(text);
  if (i == text.size()) return {std::string(text), 0};
  const AnsiTables& tables = ansi();
  Converted out{std::string(text.substr(0, i)), 0};
  for (; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.text += text[i];
      continue;
    }
    out.text += tables.in[b - 0x80];
    if (!tables.exact[b - 0x80]) ++out.changed;
  }
  return out;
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
  return throughTable(text, ansel().exports);
}

std::string UTF8naarOEM(std::string_view text) {
  return utf8In(text).text;
}

std::string OEMnaarUTF8(std::string_view text) {
  return throughTable(text, utf8().forms);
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

std::size_t unfinishedLetter(CharacterSet set, std::string_view text) {
  const auto byteFromEnd = [&](std::size_t back) {
    return static_cast<unsigned char>(text[text.size() - back]);
  };
  if (set == CharacterSet::Ansel) {
    std::size_t marks = 0;
    while (marks < text.size() && isDiacritic(byteFromEnd(marks + 1))) ++marks;
    return marks;
  }
  if (set != CharacterSet::Utf8) return 0;
  // A lead byte among the last few whose sequence runs beyond the end.
  constexpr std::size_t kLongestSequence = 6;
  for (std::size_t back = 1; back <= std::min(text.size(), kLongestSequence); ++back) {
    const unsigned char b = byteFromEnd(back);
    if (b < 0x80) return 0;
    if (b >= 0xC0) return claimedLength(b) > back ? back : 0;
  }
  return 0;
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
      return throughTable(cp437, ansi().out);
    case CharacterSet::Utf8:
      return OEMnaarUTF8(cp437);
  }
  return std::string(cp437);
}

}  // namespace tolbrix::gedcom
