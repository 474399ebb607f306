// What the user searches for: terms cut from the search text, each to be found anywhere in a
// line or as a whole word, and the test of one line. Only the letters a to z fold case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::search {

struct Term {
  std::string text;        // upper-cased by the caller
  bool wholeWord = false;  // it was given in double quotes
  bool operator==(const Term&) const = default;
};

// A term in double quotes must stand as a whole word, one in apostrophes may hold blanks.
std::vector<Term> ZoektermenSplitsen(std::string_view searchText);

// Whether the upper-cased line holds the term; a whole-word term counts at any occurrence that
// stands between word boundaries (blank, double quote, apostrophe, comma, or a line's end).
bool WoordGevonden(std::string_view line, const Term& term);

// A line that holds every term; any line matches no terms.
bool lineMatches(std::string_view upperLine, const std::vector<Term>& terms);

// Upper case for the letters a to z only, as the search files are compared.
std::string upperAscii(std::string_view text);

}  // namespace tolbrix::search
