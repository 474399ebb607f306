#include "expr/scanner.h"

#include <algorithm>
#include <array>

namespace tolbrix::expr {
namespace {

constexpr char kQuote = '"';

bool isOpener(char c) {
  return c == '(' || c == '{';
}

char openerOf(char closer) {
  return closer == ')' ? '(' : '{';
}

// The nearest of the delimiters at or after `from`, below the search limit.
std::optional<std::size_t> nearestDelimiter(std::string_view text, std::string_view delimiters,
                                            std::size_t from) {
  std::optional<std::size_t> nearest;
  for (const char d : delimiters) {
    const std::size_t at = text.find(d, from);
    if (at < kSearchLimit && (!nearest || at < *nearest)) nearest = at;
  }
  return nearest;
}

// Where the search must stop next: the delimiter, or an earlier quote or bracket.
std::size_t nextStop(std::string_view text, std::size_t from, std::size_t delimiter, Brackets brackets) {
  const std::string_view stoppers = brackets == Brackets::kPassOver ? "\"(){}" : "\"";
  return std::min(delimiter, text.find_first_of(stoppers, from));
}

}  // namespace

std::optional<std::size_t> findDelimiter(std::string_view text, std::string_view delimiters, std::size_t from,
                                         Brackets brackets) {
  std::array<char, kMaxBracketDepth> open{};
  int depth = 0;
  std::optional<std::size_t> delimiter;
  const bool passOver = brackets == Brackets::kPassOver;
  for (std::size_t position = from; position < text.size();) {
    if (!delimiter || *delimiter < position) {
      delimiter = nearestDelimiter(text, delimiters, position);
      if (!delimiter) return std::nullopt;
    }
    std::size_t at = nextStop(text, position, *delimiter, brackets);
    const char c = text[at];
    if (passOver && isOpener(c)) {
      if (depth == kMaxBracketDepth) return std::nullopt;
      open[static_cast<std::size_t>(depth++)] = c;
    } else if (passOver && (c == ')' || c == '}')) {
      if (depth == 0 || open[static_cast<std::size_t>(depth - 1)] != openerOf(c)) return std::nullopt;
      --depth;
    } else if (c == kQuote) {
      const std::size_t closing = text.find(kQuote, at + 1);
      if (closing == std::string_view::npos) return std::nullopt;
      at = closing;
    }
    if (at == *delimiter && depth == 0) return at;
    position = at + 1;
  }
  return std::nullopt;
}

bool TokenZoekL(std::string_view text, std::string_view delimiters, std::int32_t& position) {
  const auto word = static_cast<std::uint32_t>(position);
  const Brackets brackets = (word & 0x80000000u) != 0 ? Brackets::kIgnore : Brackets::kPassOver;
  const std::uint32_t from = std::max<std::uint32_t>(word & 0x7FFFFFFFu, 1);
  const auto found = findDelimiter(text, delimiters, from - 1, brackets);
  position = found ? static_cast<std::int32_t>(*found + 1) : 0;
  return found.has_value();
}

bool TokenZoek(std::string_view text, std::string_view delimiters, std::int16_t& position) {
  std::int32_t wide = position;
  const bool found = TokenZoekL(text, delimiters, wide);
  position = static_cast<std::int16_t>(wide);
  return found;
}

bool HaakjesVerwijderen(std::string& text) {
  bool removed = false;
  while (!text.empty() && isOpener(text.front())) {
    const std::string_view closer = text.front() == '(' ? ")" : "}";
    const auto closing = findDelimiter(text, closer, 0);
    if (!closing || *closing + 1 != text.size()) break;
    text = text.substr(1, text.size() - 2);
    removed = true;
  }
  return removed;
}

bool isDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(unsigned char c) {
  return c >= 'A' && c <= 'Z';
}

bool isNameCharacter(unsigned char c) {
  return c == ' ' || c == '_' || isDigit(c) || isLetter(c) || (c >= 128 && c <= 168) ||
         (c >= 224 && c <= 239);
}

std::string_view trimLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view trimTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trimBlanks(std::string_view text) {
  return trimTrailingBlanks(trimLeadingBlanks(text));
}

}  // namespace tolbrix::expr
