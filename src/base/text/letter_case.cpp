#include "base/text/letter_case.h"

#include <array>

namespace tolbrix::base {
namespace {

using CodeTable = std::array<unsigned char, 256>;

struct CasePair {
  unsigned char lower;
  unsigned char upper;
};

// The accented letters of code page 437 that have both cases there (ü Ü, é É, ä Ä, å Å, ç Ç, æ Æ,
// ö Ö, ñ Ñ).
constexpr CasePair kAccentedPairs[] = {{129, 154}, {130, 144}, {132, 142}, {134, 143},
                                       {135, 128}, {145, 146}, {148, 153}, {164, 165}};

constexpr CodeTable identity() {
  CodeTable table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  return table;
}

constexpr CodeTable upperTable() {
  CodeTable table = identity();
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  for (const auto& [lower, upper] : kAccentedPairs) table[lower] = upper;
  return table;
}

constexpr CodeTable lowerTable() {
  CodeTable table = identity();
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c - 'A' + 'a');
  for (const auto& [lower, upper] : kAccentedPairs) table[upper] = lower;
  return table;
}

// Accented letters of code page 437 and the plain capital that they search as.
struct SearchLetter {
  unsigned char code;
  char letter;
};

constexpr SearchLetter kAccentedSearch[] = {
    {128, 'C'}, {135, 'C'},                                                              //
    {129, 'U'}, {150, 'U'}, {151, 'U'}, {154, 'U'}, {163, 'U'},                          //
    {130, 'E'}, {136, 'E'}, {137, 'E'}, {138, 'E'}, {144, 'E'},                          //
    {131, 'A'}, {132, 'A'}, {133, 'A'}, {134, 'A'}, {142, 'A'}, {143, 'A'}, {145, 'A'},  //
    {146, 'A'}, {160, 'A'},                                                              //
    {139, 'I'}, {140, 'I'}, {141, 'I'}, {161, 'I'},                                      //
    {147, 'O'}, {148, 'O'}, {149, 'O'}, {153, 'O'}, {162, 'O'},                          //
    {152, 'Y'}, {164, 'N'}, {165, 'N'}, {225, 'S'},
};

constexpr CodeTable searchTable() {
  CodeTable table{};
  table.fill(' ');
  table['-'] = '-';
  for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  for (const auto& [code, letter] : kAccentedSearch) table[code] = static_cast<unsigned char>(letter);
  return table;
}

// The letters of code page 437 that it has in small only, and the Unicode capital of each.
struct LostCapital {
  unsigned char small;
  char32_t capital;
};
constexpr LostCapital kLostCapitals[] = {
    {131, U'\u00C2'}, {133, U'\u00C0'}, {136, U'\u00CA'}, {137, U'\u00CB'}, {138, U'\u00C8'},
    {139, U'\u00CF'}, {140, U'\u00CE'}, {141, U'\u00CC'}, {147, U'\u00D4'}, {149, U'\u00D2'},
    {150, U'\u00DB'}, {151, U'\u00D9'}, {152, U'\u0178'}, {160, U'\u00C1'}, {161, U'\u00CD'},
    {162, U'\u00D3'}, {163, U'\u00DA'},
};
constexpr unsigned char kSharpS = 225;  // a small letter without a capital anywhere

// The capital of each such small letter by its code, 0 for every other code: a line of output
// asks this of every letter that its driver translates.
constexpr std::array<char32_t, 256> lostCapitalTable() {
  std::array<char32_t, 256> table{};
  for (const LostCapital& letter : kLostCapitals) table[letter.small] = letter.capital;
  return table;
}
constexpr std::array<char32_t, 256> kLostCapitalOf = lostCapitalTable();

bool hasLostCapital(unsigned char c) {
  return kLostCapitalOf[c] != 0;
}

constexpr CodeTable kUpper = upperTable();
constexpr CodeTable kLower = lowerTable();
constexpr CodeTable kSearch = searchTable();

std::string mapped(std::string_view s, const CodeTable& table) {
  std::string result(s);
  for (char& c : result) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return result;
}

}  // namespace

unsigned char upperCase(unsigned char c) {
  return kUpper[c];
}
unsigned char lowerCase(unsigned char c) {
  return kLower[c];
}

std::string UPCASE(std::string_view s) {
  return mapped(s, kUpper);
}
std::string LOCASE(std::string_view s) {
  return mapped(s, kLower);
}
std::string SCASE(std::string_view s) {
  return mapped(s, kSearch);
}

std::optional<char32_t> lostCapital(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const char32_t capital = kLostCapitalOf[static_cast<unsigned char>(text[at])];
  if (capital == 0) return std::nullopt;
  const auto code = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto isCapital = [](unsigned char c) { return kLower[c] != c; };
  const auto isSmall = [](unsigned char c) { return kUpper[c] != c; };
  const auto isLetter = [&](unsigned char c) {
    return isCapital(c) || isSmall(c) || c == kSharpS || hasLostCapital(c);
  };
  std::size_t first = at, end = at + 1;
  while (first > 0 && isLetter(code(first - 1))) --first;
  while (end < text.size() && isLetter(code(end))) ++end;
  int capitals = 0;
  for (std::size_t i = first; i < end; ++i) {
    if (isSmall(code(i))) return std::nullopt;
    if (isCapital(code(i))) ++capitals;
  }
  if (capitals < 2) return std::nullopt;
  return capital;
}

}  // namespace tolbrix::base
