#include "search/terms/terms.h"

#include <algorithm>

#include "search/terms/split.h"

namespace tolbrix::search {

namespace {

bool isBoundary(char c) {
  return c == ' ' || c == '"' || c == '\'' || c == ',';
}

bool enclosedIn(std::string_view term, char quote) {
  return term.size() >= 2 && term.front() == quote && term.back() == quote;
}

std::string trimmedLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trimmed(std::string_view text) {
  std::string result = trimmedLeft(text);
  result.erase(result.find_last_not_of(' ') + 1);
  return result;
}

}  // namespace

std::string upperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::vector<Term> ZoektermenSplitsen(std::string_view searchText) {
  std::vector<Term> terms;
  std::string rest = trimmed(searchText);
  while (!rest.empty()) {
    const std::string piece = SplitsBuitenAanhalingen(rest, " ");
    rest = trimmedLeft(rest);
    const bool inQuotes = enclosedIn(piece, '"');
    if (inQuotes || enclosedIn(piece, '\'')) {
      terms.push_back({piece.substr(1, piece.size() - 2), inQuotes});
    } else if (!piece.empty()) {
      terms.push_back({piece, false});
    }
  }
  return terms;
}

bool WoordGevonden(std::string_view line, const Term& term) {
  if (term.text.empty()) return false;  // an empty term is found nowhere
  for (std::size_t at = line.find(term.text); at != std::string_view::npos;
       at = line.find(term.text, at + 1)) {
    if (!term.wholeWord) return true;
    const std::size_t end = at + term.text.size();
    const bool startsWord = at == 0 || isBoundary(line[at - 1]);
    const bool endsWord = end == line.size() || isBoundary(line[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

bool lineMatches(std::string_view upperLine, const std::vector<Term>& terms) {
  return std::all_of(terms.begin(), terms.end(),
                     [&](const Term& term) { return WoordGevonden(upperLine, term); });
}

}  // namespace tolbrix::search
