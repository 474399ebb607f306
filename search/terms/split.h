// Cutting texts at separators, for the search tool's terms and the fields of its search files.
// Quotes protect a separator; the caller's text keeps what follows the cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::search {

// The text before the first separator, leaving in `text` what follows it; the whole text (and
// an empty rest) when the separator does not occur.
std::string SplitsVoor(std::string& text, std::string_view separator);

// The text cut or padded on the right with `fill` to `width`.
std::string VulAan(std::string_view text, char fill, std::size_t width);

// As SplitsVoor, but a separator inside double quotes or apostrophes does not cut.
std::string SplitsBuitenAanhalingen(std::string& text, std::string_view separator);

// How a separator is protected: by one quote character, and by parentheses too when asked.
struct Protection {
  char quote = '"';
  bool parentheses = false;
};

// The 1-based place of the first separator outside quotes (and parentheses), 0 when none.
std::size_t PosBuitenQuotes(std::string_view text, std::string_view separator, Protection protection);
// As SplitsVoor, cutting at PosBuitenQuotes.
std::string SplitsBuitenQuotes(std::string& text, std::string_view separator, Protection protection);

// The fields of one line of a search file: quoted fields lose their quotes, and the escapes
// <13>, <44> and <34> become a line end, a comma and a double quote.
std::vector<std::string> CsvSplitsen(std::string_view line);

}  // namespace tolbrix::search
