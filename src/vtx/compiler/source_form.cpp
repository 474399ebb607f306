#include "vtx/compiler/source_form.h"

#include <cstdint>

#include "expr/scanner.h"
#include "vtx/commands.h"

namespace tolbrix::vtx {

std::string trimmedLeft(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string{} : std::string(text.substr(first));
}

std::string trimmedRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string{} : std::string(text.substr(0, last + 1));
}

std::string trimmed(std::string_view text) {
  return trimmedLeft(trimmedRight(text));
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool startsNear(std::string_view text, std::string_view word) {
  const auto at = text.find(word);
  return at == 0 || at == 1;
}

std::string fileName(std::string_view path) {
  const auto slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string plainSplit(std::string& rest, std::string_view delimiter) {
  const auto at = rest.find(delimiter);
  std::string taken;
  if (at == std::string::npos) {
    taken.swap(rest);
    return taken;
  }
  taken = rest.substr(0, at);
  rest.erase(0, at + delimiter.size());
  return taken;
}

std::string argumentSplit(std::string& rest, std::string_view delimiters) {
  const bool closing = delimiters == ")";
  int depth = closing ? 1 : 0;
  bool quoted = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    const bool found =
        closing ? (c == ')' && depth == 1) : (depth == 0 && delimiters.find(c) != std::string_view::npos);
    if (found) {
      std::string taken = rest.substr(0, i);
      rest.erase(0, i + 1);
      return taken;
    }
    if (c == '(' || c == '{') ++depth;
    if ((c == ')' || c == '}') && depth > 0) --depth;
  }
  std::string taken;
  taken.swap(rest);
  return taken;
}

std::optional<std::string> searchSplit(std::string& rest) {
  const auto comma = expr::findDelimiter(rest, ",", 0);
  if (!comma) return std::nullopt;
  std::string taken = rest.substr(0, *comma);
  rest = trimmedLeft(std::string_view(rest).substr(*comma + 1));
  return taken;
}

std::string searchSplitOrAll(std::string& rest) {
  if (auto taken = searchSplit(rest)) return *taken;
  std::string taken;
  taken.swap(rest);
  return taken;
}

bool VariableName::inRange() const {
  return number >= kFirstVariable && number <= kLastVariable;
}

std::optional<VariableName> variableName(std::string_view token) {
  if (token.empty() || token.front() != '#') return std::nullopt;
  std::size_t at = 1;
  while (at < token.size() && token[at] == ' ') ++at;
  std::uint32_t value = 0;
  for (; at < token.size() && token[at] >= '0' && token[at] <= '9'; ++at)
    value = value * 10 + static_cast<std::uint32_t>(token[at] - '0');
  return VariableName{static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF)),
                      token.back() == '$'};
}

bool removeComment(std::string& arguments) {
  std::size_t from = 0;
  for (;;) {
    const auto apostrophe = arguments.find('\'', from);
    if (apostrophe == std::string::npos) break;
    bool inside = false;
    std::optional<std::size_t> quoteAfter;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (arguments[i] != '"') continue;
      if (i < apostrophe) {
        inside = !inside;
        continue;
      }
      quoteAfter = i;
      break;
    }
    if (quoteAfter && inside) {
      from = *quoteAfter + 1;
      continue;
    }
    if (!quoteAfter && inside) return false;
    arguments.erase(apostrophe);
    break;
  }
  arguments = trimmedRight(arguments);
  return true;
}

}  // namespace tolbrix::vtx
