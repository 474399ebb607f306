#include "base/text/code_page.h"

#include <algorithm>
#include <array>

#include "base/text/letter_case.h"

namespace tolbrix::base {
namespace {

// Code page 437 from 128 to 255.
constexpr char32_t kUpperHalf[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',  //
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',  //
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',  //
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',  //
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',  //
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',  //
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',  //
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// The pictures that the screen shows for the codes 0 to 31 (0 stays blank).
constexpr char32_t kControlPictures[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',  //
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};
constexpr char32_t kDeletePicture = U'⌂';
constexpr unsigned char kDelete = 127;

// Letters that other character sets write with a look-alike code point.
struct Alias {
  char32_t unicode;
  unsigned char code;
};
constexpr Alias kAliases[] = {{U'β', 225}, {U'μ', 230}, {U'\u2126', 234}};

struct Reverse {
  char32_t unicode;
  unsigned char code;
  bool operator<(const Reverse& other) const { return unicode < other.unicode; }
};

constexpr std::size_t kReverseSize = 128 + 31 + 1 + std::size(kAliases);

std::array<Reverse, kReverseSize> reverseTable() {
  std::array<Reverse, kReverseSize> table{};
  std::size_t k = 0;
  for (int c = 0; c < 128; ++c) table[k++] = {kUpperHalf[c], static_cast<unsigned char>(128 + c)};
  for (int c = 1; c < 32; ++c) table[k++] = {kControlPictures[c], static_cast<unsigned char>(c)};
  table[k++] = {kDeletePicture, kDelete};
  for (const Alias& alias : kAliases) table[k++] = {alias.unicode, alias.code};
  std::sort(table.begin(), table.end());
  return table;
}

const auto kReverse = reverseTable();

void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

struct Decoded {
  char32_t unicode;
  std::size_t length;  // 0 when the bytes are not well-formed UTF-8
};

// One character of well-formed UTF-8: no overlong forms, no surrogates, nothing above 10FFFF.
Decoded decodeUtf8(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t u = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, u = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, u = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, u = lead & 0x07, smallest = 0x10000;
  } else {
    return {0, 0};
  }
  if (at + length > s.size()) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[at + k]);
    if ((next & 0xC0) != 0x80) return {0, 0};
    u = (u << 6) | (next & 0x3F);
  }
  if (u < smallest || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return {0, 0};
  return {u, length};
}

using ByteTable = std::array<unsigned char, 128>;
constexpr unsigned char kDropped = 32;

// Code page 1252 from 128 to 255 in code page 437; kDropped where 437 has nothing near.
constexpr ByteTable kAnsiToOem = {
    32,  32,  32,  159, 32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,   //
    32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  89,   //
    32,  173, 155, 156, 32,  157, 32,  32,  32,  32,  166, 174, 170, 32,  32,  32,   //
    248, 241, 253, 32,  32,  230, 32,  249, 32,  32,  32,  175, 172, 171, 32,  168,  //
    65,  65,  65,  65,  142, 143, 146, 128, 69,  144, 69,  69,  73,  73,  73,  73,   //
    68,  165, 79,  79,  79,  79,  153, 120, 32,  85,  85,  85,  154, 32,  32,  225,  //
    133, 160, 131, 97,  132, 134, 145, 135, 138, 130, 136, 137, 141, 161, 140, 139,  //
    111, 164, 149, 162, 147, 111, 148, 246, 237, 151, 163, 150, 129, 121, 32,  152,
};

// Code page 437 from 128 to 255 in code page 1252; box drawing becomes "+", "-" and "|".
constexpr ByteTable kOemToAnsi = {
    199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236, 196, 197,  //
    201, 230, 198, 244, 246, 242, 251, 249, 255, 214, 220, 162, 163, 165, 32,  131,  //
    225, 237, 243, 250, 241, 209, 170, 32,  191, 32,  172, 189, 188, 161, 171, 187,  //
    32,  32,  32,  124, 43,  43,  43,  43,  43,  43,  124, 43,  43,  43,  43,  43,   //
    43,  43,  43,  43,  45,  43,  43,  43,  43,  43,  43,  43,  43,  45,  43,  43,   //
    43,  43,  43,  43,  43,  43,  43,  43,  43,  43,  43,  32,  32,  32,  32,  32,   //
    32,  223, 32,  32,  32,  32,  181, 32,  32,  32,  32,  32,  32,  248, 32,  32,   //
    32,  177, 32,  32,  32,  32,  247, 32,  176, 183, 32,  32,  32,  178, 32,  32,
};

constexpr unsigned char kAnsiCapitalYDiaeresis = 159;

// The code page 1252 byte of a capital that code page 437 lacks; all of them are there.
unsigned char ansiCapital(char32_t capital) {
  return capital == U'\u0178' ? kAnsiCapitalYDiaeresis : static_cast<unsigned char>(capital);
}

// Both code pages share their lower half, so a text stays as it is up to its first byte above it;
// most names and places have none.
void appendConverted(std::string& result, std::string_view text, const ByteTable& table, Capitals capitals) {
  const auto sevenBit = [](char c) { return static_cast<unsigned char>(c) < 128; };
  result.reserve(result.size() + text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // The run of seven-bit bytes up to the next letter above them goes over whole.
    const auto high = static_cast<std::size_t>(
        std::find_if_not(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), sevenBit) -
        text.begin());
    result.append(text.substr(at, high - at));
    if (high == text.size()) return;
    at = high;
    const auto code = static_cast<unsigned char>(text[at]);
    if (const auto capital = capitals == Capitals::Restored ? lostCapital(text, at) : std::nullopt)
      result += static_cast<char>(ansiCapital(*capital));
    else if (table[code - 128] != kDropped)
      result += static_cast<char>(table[code - 128]);
  }
}

std::string converted(std::string_view text, const ByteTable& table, Capitals capitals = Capitals::AsStored) {
  std::string result;
  appendConverted(result, text, table, capitals);
  return result;
}

}  // namespace

char32_t cp437ToUnicode(unsigned char c, ControlCodes controls) {
  if (c >= 128) return kUpperHalf[c - 128];
  if (controls == ControlCodes::AsPictures) {
    if (c < 32) return kControlPictures[c];
    if (c == kDelete) return kDeletePicture;
  }
  return c;
}

std::optional<unsigned char> unicodeToCp437(char32_t u) {
  if (u < 128) return static_cast<unsigned char>(u);
  const auto found = std::lower_bound(kReverse.begin(), kReverse.end(), Reverse{u, 0});
  if (found == kReverse.end() || found->unicode != u) return std::nullopt;
  return found->code;
}

std::string unicodeToUtf8(char32_t u) {
  std::string utf8;
  appendUtf8(utf8, u);
  return utf8;
}

char32_t cp437ToUnicode(std::string_view text, std::size_t at, ControlCodes controls, Capitals capitals) {
  if (capitals == Capitals::Restored)
    if (const auto capital = lostCapital(text, at)) return *capital;
  return cp437ToUnicode(static_cast<unsigned char>(text[at]), controls);
}

std::string cp437ToUtf8(std::string_view text, ControlCodes controls, Capitals capitals) {
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at)
    appendUtf8(utf8, cp437ToUnicode(text, at, controls, capitals));
  return utf8;
}

Cp437Text utf8ToCp437(std::string_view utf8) {
  Cp437Text result;
  result.text.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded decoded = decodeUtf8(utf8, at);
    const auto code = decoded.length == 0 ? std::nullopt : unicodeToCp437(decoded.unicode);
    if (!code && !result.firstMissing) result.firstMissing = at;
    result.text += code ? static_cast<char>(*code) : '?';
    at += decoded.length == 0 ? 1 : decoded.length;
  }
  return result;
}

namespace {

// Whether what is left from `at` is the start of a character of several bytes and nothing more.
bool isCutCharacter(std::string_view s, std::size_t at) {
  if (s.size() - at >= 4 || static_cast<unsigned char>(s[at]) < 0xC0) return false;
  for (std::size_t k = at + 1; k < s.size(); ++k)
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return false;
  return true;
}

}  // namespace

std::string textFileToCp437(std::string_view bytes, bool readInPart) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string_view utf8 = bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded decoded = decodeUtf8(utf8, at);
    if (decoded.length > 0) {
      at += decoded.length;
    } else if (readInPart && isCutCharacter(utf8, at)) {
      utf8 = utf8.substr(0, at);
    } else {
      return std::string(bytes);
    }
  }
  return utf8ToCp437(utf8).text;
}

std::string ANSInaarOEM(std::string_view text) {
  return converted(text, kAnsiToOem);
}
std::string OEMnaarANSI(std::string_view text, Capitals capitals) {
  return converted(text, kOemToAnsi, capitals);
}
void appendOEMnaarANSI(std::string& out, std::string_view text, Capitals capitals) {
  appendConverted(out, text, kOemToAnsi, capitals);
}

}  // namespace tolbrix::base
