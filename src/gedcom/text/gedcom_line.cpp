#include "gedcom/text/gedcom_line.h"

#include <algorithm>
#include <optional>

#include "base/text/numbers.h"

namespace tolbrix::gedcom {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view s, std::size_t at) {
  while (at < s.size() && s[at] == ' ') ++at;
  return at;
}

// "@@" stands for one "@" in a plain value.
void assignUndoubledAt(std::string_view s, std::string& out) {
  if (s.find('@') == std::string_view::npos) {
    out.assign(s);
    return;
  }
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    if (s[i] == '@' && i + 1 < s.size() && s[i + 1] == '@') ++i;
  }
}

// The pointer at the start of rest: "@", at least one character that is not "#", "@", and
// nothing but blanks behind it.
std::size_t pointerLength(std::string_view rest) {
  if (rest.size() < 3 || rest[0] != '@' || rest[1] == '#') return 0;
  const std::size_t close = rest.find('@', 1);
  if (close == std::string_view::npos || close < 2) return 0;
  if (rest.find_first_not_of(' ', close + 1) != std::string_view::npos) return 0;
  return close + 1;
}

// The level, the identifier and where the tag starts, of a line that splits.
struct LineStart {
  std::uint32_t level = 0;
  std::string_view xref;
  std::size_t tag = 0;
};

// The start of nearly every line: one level digit, a blank and the tag, which then splits
// whatever stands further on, TABs included.
bool startsPlainly(std::string_view s) {
  return s.size() > 2 && isDigit(s[0]) && s[1] == ' ' && s[2] != ' ' && s[2] != '\t' && s[2] != '@';
}

std::optional<LineStart> lineStart(std::string_view s) {
  if (startsPlainly(s)) return LineStart{static_cast<std::uint32_t>(s[0] - '0'), {}, 2};
  LineStart start;
  std::size_t at = skipBlanks(s, 0);
  const std::size_t digits = at;
  while (at < s.size() && isDigit(s[at]))
    start.level = (start.level * 10 + static_cast<std::uint32_t>(s[at++] - '0')) & 0xFFFF;
  if (at == digits || at == s.size() || s[at] != ' ') return std::nullopt;
  at = skipBlanks(s, at);
  if (at == s.size()) return std::nullopt;
  if (s[at] == '@') {
    const std::size_t close = s.find('@', at + 1);
    if (close != std::string_view::npos) {
      start.xref = s.substr(at, close - at + 1);
      at = skipBlanks(s, close + 1);
      if (at == s.size()) return std::nullopt;
    }
  }
  start.tag = at;
  return start;
}

}  // namespace

bool splitsBelowLevelZero(std::string_view line) {
  if (startsPlainly(line)) return line[0] != '0';
  std::string untabbed;
  if (line.find('\t') != std::string_view::npos) {
    untabbed.assign(line);
    std::replace(untabbed.begin(), untabbed.end(), '\t', ' ');
    line = untabbed;
  }
  const std::optional<LineStart> start = lineStart(line);
  return start && start->level != 0;
}

namespace {

// Inlined into both of its callers: the split of every line of every pass goes through it.
[[gnu::always_inline]] inline LineParts partsOf(std::string_view s) {
  LineParts parts;
  const std::optional<LineStart> start = lineStart(s);
  if (!start) return parts;
  const std::size_t at = start->tag;
  const std::size_t tagEnd = std::min(s.find(' ', at), s.size());
  parts.level = static_cast<std::int16_t>(start->level);
  parts.xref = start->xref;
  parts.tag = s.substr(at, tagEnd - at);
  if (tagEnd == s.size()) return parts;

  const std::size_t valueStart = tagEnd + 1;
  const std::size_t firstNonBlank = skipBlanks(s, valueStart);
  if (firstNonBlank == s.size()) return parts;

  const std::string_view rest = s.substr(firstNonBlank);
  if (const std::size_t length = pointerLength(rest)) {
    parts.value = rest.substr(0, length);
    parts.pointer = true;
    return parts;
  }
  const std::size_t lastNonBlank = s.find_last_not_of(' ');
  parts.value = s.substr(valueStart, lastNonBlank + 1 - valueStart);
  parts.trailingBlanks = s.size() - lastNonBlank - 1;
  return parts;
}

}  // namespace

LineParts splitParts(std::string_view s) {
  return partsOf(s);
}

void upperTagInto(std::string_view tag, std::string& out) {
  out.assign(tag);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void GEDCOMregelSplits(std::string& line, GedcomLine& split) {
  if (line.find('\t') != std::string::npos) std::replace(line.begin(), line.end(), '\t', ' ');
  const LineParts parts = partsOf(line);
  split.level = parts.level;
  if (parts.xref.empty())
    split.xref.clear();
  else
    split.xref.assign(parts.xref);
  upperTagInto(parts.tag, split.tag);
  split.pointer = parts.pointer;
  split.trailingBlanks = parts.trailingBlanks;
  if (parts.pointer)
    split.value.assign(parts.value);
  else
    assignUndoubledAt(parts.value, split.value);
}

GedcomLine GEDCOMregelSplits(std::string& line) {
  GedcomLine split;
  GEDCOMregelSplits(line, split);
  return split;
}

std::int32_t EersteGetal(std::string_view text) {
  const auto digit = std::find_if(text.begin(), text.end(), isDigit);
  if (digit == text.end()) return 0;
  return base::LVAL(text.substr(static_cast<std::size_t>(digit - text.begin())));
}

std::string EnkeleSpaties(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace tolbrix::gedcom
