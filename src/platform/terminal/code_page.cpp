#include "platform/terminal/code_page.h"

#include <algorithm>
#include <array>

namespace tolbrix::platform {

namespace {

constexpr std::array<char16_t, 32> kControlGlyphs = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

constexpr std::array<char16_t, 128> kUpperHalf = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7', u'\u00EA',
    u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5', u'\u00C9', u'\u00E6',
    u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9', u'\u00FF', u'\u00D6', u'\u00DC',
    u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192', u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA',
    u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA', u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC',
    u'\u00A1', u'\u00AB', u'\u00BB', u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561',
    u'\u2562', u'\u2556', u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B',
    u'\u2510', u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567', u'\u2568',
    u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B', u'\u256A', u'\u2518',
    u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580', u'\u03B1', u'\u00DF', u'\u0393',
    u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4', u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4',
    u'\u221E', u'\u03C6', u'\u03B5', u'\u2229', u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320',
    u'\u2321', u'\u00F7', u'\u2248', u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2',
    u'\u25A0', u'\u00A0'};

// Characters that keyboards type in another form than the one the code page holds.
constexpr struct {
  char32_t typed;
  std::uint8_t cp437;
} kLookalikes[] = {{U'\u03B2', 225}, {U'\u03BC', 230}, {U'\u2126', 234}, {U'\u2211', 228}};

// Latin Extended-A, U+0100 to U+017F, by its plain letters: none of it is in the code page.
constexpr char32_t kFirstExtendedA = 0x100;
constexpr std::string_view kExtendedA[128] = {
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",  //
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",  //
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",  //
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  //
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",  //
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",  //
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",  //
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",  //
};

// The other characters that the code page lacks and that have a near letter: the rest of Latin-1,
// the signs of code page 1252, and the φ read from another program's file, whose byte the
// programs keep for the ø (the screen still draws that byte as φ, so a typed φ keeps it).
constexpr struct {
  char32_t unicode;
  std::string_view cp437;
} kNearLetters[] = {
    {U'À', "A"},   {U'Á', "A"},    {U'Â', "A"},   {U'Ã', "A"},   {U'È', "E"},    {U'Ê', "E"}, {U'Ë', "E"},
    {U'Ì', "I"},   {U'Í', "I"},    {U'Î', "I"},   {U'Ï', "I"},   {U'Ð', "D"},    {U'Ò', "O"}, {U'Ó', "O"},
    {U'Ô', "O"},   {U'Õ', "O"},    {U'Ø', "O"},   {U'Ù', "U"},   {U'Ú', "U"},    {U'Û', "U"}, {U'Ý', "Y"},
    {U'Þ', "Th"},  {U'ã', "a"},    {U'ð', "d"},   {U'õ', "o"},   {U'ø', "\xED"}, {U'ý', "y"}, {U'þ', "th"},
    {U'×', "x"},   {U'‚', ","},    {U'„', "\""},  {U'…', "..."}, {U'‘', "'"},    {U'’', "'"}, {U'“', "\""},
    {U'”', "\""},  {U'•', "\xF9"}, {U'–', "-"},   {U'—', "-"},   {U'ˆ', "^"},    {U'˜', "~"}, {U'‹', "<"},
    {U'›', ">"},   {U'™', "TM"},   {U'€', "EUR"}, {U'©', "(c)"}, {U'®', "(R)"},  {U'¹', "1"}, {U'³', "3"},
    {U'¾', "3/4"}, {U'´', "'"},    {U'¸', ","},   {U'¨', "\""},  {U'¯', "-"},    {U'¦', "|"}, {U'φ', "f"},
};

}  // namespace

char32_t glyphOf(std::uint8_t cp437) {
  if (cp437 < 32) return kControlGlyphs[cp437];
  if (cp437 == 127) return U'\u2302';
  if (cp437 < 128) return cp437;
  return kUpperHalf[cp437 - 128];
}

std::optional<std::uint8_t> fromUnicode(char32_t character, ControlGlyphs glyphs) {
  if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
  if (const auto* it = std::find(kUpperHalf.begin(), kUpperHalf.end(), character); it != kUpperHalf.end()) {
    return static_cast<std::uint8_t>(128 + (it - kUpperHalf.begin()));
  }
  for (const auto& [typed, code] : kLookalikes) {
    if (typed == character) return code;
  }
  if (glyphs == ControlGlyphs::Accept) {
    if (character == U'\u2302') return 127;
    if (const auto* it = std::find(kControlGlyphs.begin() + 1, kControlGlyphs.end(), character);
        it != kControlGlyphs.end()) {
      return static_cast<std::uint8_t>(it - kControlGlyphs.begin());
    }
  }
  return std::nullopt;
}

std::string_view nearLetters(char32_t character) {
  if (character >= kFirstExtendedA && character < kFirstExtendedA + std::size(kExtendedA))
    return kExtendedA[character - kFirstExtendedA];
  for (const auto& [unicode, cp437] : kNearLetters)
    if (unicode == character) return cp437;
  return {};
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view cp437, LineEnds lineEnds) {
  std::string out;
  out.reserve(cp437.size());
  for (const char byte : cp437) {
    const bool keep = lineEnds == LineEnds::Keep && (byte == '\t' || byte == '\r' || byte == '\n');
    appendUtf8(out, keep ? static_cast<char32_t>(byte) : glyphOf(static_cast<std::uint8_t>(byte)));
  }
  return out;
}

std::optional<Utf8Step> decodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return Utf8Step{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07;
  } else {
    return Utf8Step{U'\uFFFD', 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return Utf8Step{U'\uFFFD', i};
    value = (value << 6) | (next & 0x3F);
  }
  return Utf8Step{value, length};
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const auto step = decodeUtf8(utf8).value_or(Utf8Step{U'\uFFFD', utf8.size()});
    utf8.remove_prefix(step.length);
    if (step.character == '\t' || step.character == '\r' || step.character == '\n') {
      out += static_cast<char>(step.character);
    } else if (const auto code = fromUnicode(step.character)) {
      out += static_cast<char>(*code);
    } else {
      out += nearLetters(step.character);
    }
  }
  return out;
}

}  // namespace tolbrix::platform
