#include "search/terms/split.h"

#include <utility>

namespace tolbrix::search {

namespace {

std::string cutAt(std::string& text, std::size_t place, std::size_t separatorLength) {
  if (place == std::string::npos) return std::exchange(text, {});
  std::string before = text.substr(0, place);
  text.erase(0, place + separatorLength);
  return before;
}

bool quoted(std::string_view field) {
  return field.size() >= 2 && field.front() == '"' && field.back() == '"';
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string SplitsVoor(std::string& text, std::string_view separator) {
  return cutAt(text, separator.empty() ? std::string::npos : text.find(separator), separator.size());
}

std::string VulAan(std::string_view text, char fill, std::size_t width) {
  std::string result(text.substr(0, width));
  result.resize(width, fill);
  return result;
}

std::string SplitsBuitenAanhalingen(std::string& text, std::string_view separator) {
  char open = 0;  // the quote whose stretch we are in
  for (std::size_t i = 0; !separator.empty() && i < text.size(); ++i) {
    const char c = text[i];
    if (open != 0) {
      if (c == open) open = 0;
    } else if (c == '"' || c == '\'') {
      open = c;
    } else if (std::string_view(text).substr(i, separator.size()) == separator) {
      return cutAt(text, i, separator.size());
    }
  }
  return cutAt(text, std::string::npos, 0);
}

std::size_t PosBuitenQuotes(std::string_view text, std::string_view separator, Protection protection) {
  if (separator.empty()) return 0;
  std::size_t start = 0;  // 0-based place from which the next separator is looked for
  int depth = 0;          // kept over the passes
  while (true) {
    const std::size_t found = text.find(separator, start);
    if (found == std::string_view::npos) return 0;
    bool inside = false;
    for (std::size_t i = start; i <= found; ++i) {
      const char c = text[i];
      if (c == protection.quote) inside = !inside;
      if (!inside && protection.parentheses) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    if (inside) {
      const std::size_t closing = text.find(protection.quote, found + 1);
      if (closing == std::string_view::npos) return 0;
      start = closing + 1;
    } else if (depth > 0) {
      start = found + separator.size();
    } else {
      return found + 1;
    }
  }
}

std::string SplitsBuitenQuotes(std::string& text, std::string_view separator, Protection protection) {
  const std::size_t place = PosBuitenQuotes(text, separator, protection);
  return cutAt(text, place == 0 ? std::string::npos : place - 1, separator.size());
}

std::vector<std::string> CsvSplitsen(std::string_view line) {
  std::vector<std::string> fields;
  std::string rest(line);
  while (!rest.empty()) {
    std::string field = SplitsBuitenQuotes(rest, ",", {});
    if (quoted(field)) field = field.substr(1, field.size() - 2);
    replaceAll(field, "<13>", "\r\n");
    replaceAll(field, "<44>", ",");
    replaceAll(field, "<34>", "\"");
    fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace tolbrix::search
