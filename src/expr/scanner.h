// Cutting expression texts outside quoted text and brackets: the delimiter search that every
// compiler (and the definition and chart readers) uses, and the stripping of enclosing brackets.
// Curly braces count as brackets here, so an argument list or a part of a condition may be
// written in either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::expr {

enum class Brackets : bool { kPassOver, kIgnore };

// The first character of `delimiters` at or after `from` (0-based) that stands outside double
// quotes and, with Brackets::kPassOver, at bracket depth 0. An unclosed quote, a closing bracket
// that does not match, brackets nested deeper than kMaxBracketDepth and delimiters from
// position kSearchLimit on all give "not found".
std::optional<std::size_t> findDelimiter(std::string_view text, std::string_view delimiters, std::size_t from,
                                         Brackets brackets = Brackets::kPassOver);

constexpr int kMaxBracketDepth = 20;
constexpr std::size_t kSearchLimit = 31999;

// The routines under the system's names, with 1-based positions. A found delimiter's position is
// written back; not found writes 0. Bit 31 of TokenZoekL's position asks for Brackets::kIgnore.
[[nodiscard]] bool TokenZoekL(std::string_view text, std::string_view delimiters, std::int32_t& position);
[[nodiscard]] bool TokenZoek(std::string_view text, std::string_view delimiters, std::int16_t& position);

// Removes enclosing bracket pairs, so "((a))" becomes "a" and "(a)+(b)" stays; true when a
// pair was removed.
bool HaakjesVerwijderen(std::string& text);

// The characters that may stand in a field name or keyword: a blank, a digit, A-Z, "_" and the
// accented and Greek letters of code page 437.
bool isNameCharacter(unsigned char c);
bool isLetter(unsigned char c);
bool isDigit(unsigned char c);

std::string_view trimBlanks(std::string_view text);
std::string_view trimLeadingBlanks(std::string_view text);
std::string_view trimTrailingBlanks(std::string_view text);

}  // namespace tolbrix::expr
