#include "base/text/display_codes.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tolbrix::base {

TabStops INDENTPOSITIE = kDefaultTabStops;

namespace {

int length(std::string_view s) {
  return static_cast<int>(s.size());
}

constexpr CodeKind kindOfByte(unsigned char c) {
  if (c <= code::kLastTab) return CodeKind::Tab;
  if (c == code::kLineEnd) return CodeKind::LineEnd;
  if (c == code::kEndOfText) return CodeKind::EndOfText;
  if (c == code::kLiteralEsc) return CodeKind::LiteralEsc;
  if (c < code::kFirstStyleOn) return CodeKind::Other;
  if (c < code::kFirstStyleOff) return CodeKind::StyleOn;
  if (c < code::kFirstBlock) return CodeKind::StyleOff;
  return CodeKind::Block;
}

// Every code is read where a line is measured, cut or written: its kind is looked up.
constexpr std::array<CodeKind, 256> kindTable() {
  std::array<CodeKind, 256> kinds{};
  for (int c = 0; c < 256; ++c) kinds[c] = kindOfByte(static_cast<unsigned char>(c));
  return kinds;
}
constexpr std::array<CodeKind, 256> kKinds = kindTable();

CodeKind kindOf(unsigned char c) {
  return kKinds[c];
}

// The index of the first ESC at or after from; npos when none. A line starts with its level's
// code, and codes often follow one another, so the byte at from is looked at before the search.
std::size_t nextEsc(std::string_view s, std::size_t from) {
  if (from >= s.size()) return std::string_view::npos;
  if (s[from] == kCodeEsc) return from;
  const void* esc = std::memchr(s.data() + from, kCodeEsc, s.size() - from);
  return esc ? static_cast<std::size_t>(static_cast<const char*>(esc) - s.data()) : std::string_view::npos;
}

// Every code below the blocks is ESC and its code byte.
DisplayCode twoByteCode(unsigned char c) {
  const CodeKind kind = kindOf(c);
  return DisplayCode{kind, c, 2, kind == CodeKind::LiteralEsc ? 1 : 0};
}

// The 1-based position of the next readable code at or after pos; length + 1 when none.
int nextCodeAt(std::string_view s, int pos) {
  return static_cast<int>(nextCode(s, static_cast<std::size_t>(pos - 1))) + 1;
}

DisplayCode codeAtPosition(std::string_view s, int e) {
  return *codeAt(s, static_cast<std::size_t>(e - 1));
}

int tabColumn(unsigned char c) {
  return INDENTPOSITIE[c];
}

std::string styleCode(unsigned char c) {
  return {kCodeEsc, static_cast<char>(c)};
}

void switchOff(std::string& styles, unsigned char offCode) {
  const std::size_t at = styles.find(styleCode(static_cast<unsigned char>(offCode - code::kStyleOffShift)));
  if (at != std::string::npos) styles.erase(at, 2);
}

std::string closing(std::string styles) {
  for (std::size_t i = 1; i < styles.size(); i += 2)
    styles[i] = static_cast<char>(styles[i] + code::kStyleOffShift);
  return styles;
}

// A number of a block's header, low byte first, as the signed number of its size; the caller
// knows the header's bytes are there. A line of links reads many blocks each time it is measured,
// cut or written, so the bytes are read in place.
template <typename Number>
Number headerNumber(std::string_view s, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = sizeof(Number); k-- > 0;) value = value << 8 | static_cast<unsigned char>(s[at + k]);
  return static_cast<Number>(value);
}

}  // namespace

std::optional<DisplayCode> codeAt(std::string_view s, std::size_t at) {
  if (at + 1 >= s.size()) return std::nullopt;
  const auto c = static_cast<unsigned char>(s[at + 1]);
  if (c < code::kFirstBlock) return twoByteCode(c);
  const bool raw = c == code::kRawData;
  const int header = raw ? code::kRawDataHeader : code::kBlockHeader;
  if (s.size() - at < static_cast<std::size_t>(header)) return std::nullopt;
  const std::int64_t blockLength =
      raw ? headerNumber<std::int32_t>(s, at + 2) : headerNumber<std::int16_t>(s, at + 2);
  const int blockWidth = headerNumber<std::int16_t>(s, at + (raw ? 6 : 4));
  if (blockLength < header || static_cast<std::int64_t>(s.size() - at) < blockLength) return std::nullopt;
  return DisplayCode{CodeKind::Block, c, static_cast<int>(blockLength), blockWidth};
}

std::size_t nextCode(std::string_view s, std::size_t from) {
  const std::size_t at = s.find(kCodeEsc, from);
  if (at == std::string_view::npos || !codeAt(s, at)) return s.size();
  return at;
}

std::optional<FoundCode> findCode(std::string_view s, std::size_t from) {
  const std::size_t at = nextEsc(s, from);
  if (at == std::string_view::npos || at + 1 >= s.size()) return std::nullopt;
  // Most codes are two bytes; only a block has a header to read.
  if (const auto c = static_cast<unsigned char>(s[at + 1]); c < code::kFirstBlock)
    return FoundCode{at, twoByteCode(c)};
  const auto code = codeAt(s, at);
  if (!code) return std::nullopt;
  return FoundCode{at, *code};
}

namespace {

// The bytes before a code that are hidden from view once the code is read: a tab stop sets them so
// that the next character stands at its column, any other code hides what it does not show.
int hiddenAfter(int hidden, const FoundCode& found) {
  if (found.code.kind == CodeKind::Tab) return static_cast<int>(found.at) + 3 - tabColumn(found.code.code);
  return hidden + found.code.length - found.code.visible;
}

}  // namespace

int ZichtbareLengte(std::string_view s) {
  int hidden = 0;
  for (auto found = findCode(s, 0); found; found = findCode(s, found->end()))
    hidden = hiddenAfter(hidden, *found);
  return length(s) - hidden;
}

LineMeasure measureLine(std::string_view s) {
  int hidden = 0;
  bool lineEnd = false;
  for (auto found = findCode(s, 0); found; found = findCode(s, found->end())) {
    lineEnd = lineEnd || endsALine(found->code);
    hidden = hiddenAfter(hidden, *found);
  }
  return {length(s) - hidden, lineEnd};
}

namespace {

// Whether s begins with prefix. Mostly the prefix is a line's level code and a style or two, which
// are compared where they stand rather than through a call.
bool beginsWith(std::string_view s, std::string_view prefix) {
  constexpr std::size_t kShort = 8;
  if (s.size() < prefix.size()) return false;
  if (prefix.size() > kShort) return std::memcmp(s.data(), prefix.data(), prefix.size()) == 0;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (s[i] != prefix[i]) return false;
  return true;
}

}  // namespace

bool GrowingLineMeasure::stillValid(std::string_view s) const {
  if (!beginsWith(s, read_)) return false;
  for (unsigned used = tabsUsed_; used != 0; used &= used - 1) {
    const auto c = static_cast<std::size_t>(std::countr_zero(used));
    if (tabs_[c] != INDENTPOSITIE[c]) return false;
  }
  return true;
}

LineMeasure GrowingLineMeasure::operator()(std::string_view s) {
  if (!stillValid(s)) {
    read_.clear();
    tabsUsed_ = 0;
    hidden_ = 0;
    lineEnd_ = false;
    styles_.clear();
    tabPastStart_ = false;
  }
  std::size_t from = read_.size();
  // Mostly the print that grew the line added no code.
  if (nextEsc(s, from) == std::string_view::npos) return {length(s) - hidden_, lineEnd_};
  for (auto found = findCode(s, from); found; found = findCode(s, from)) {
    const CodeKind kind = found->code.kind;
    lineEnd_ = lineEnd_ || endsALine(found->code);
    tabPastStart_ = tabPastStart_ || (kind == CodeKind::Tab && found->at > 0);
    if (kind == CodeKind::Tab) {
      tabsUsed_ |= 1U << found->code.code;
      tabs_[found->code.code] = INDENTPOSITIE[found->code.code];
    }
    if (kind == CodeKind::StyleOn) styles_ += styleCode(found->code.code);
    if (kind == CodeKind::StyleOff) switchOff(styles_, found->code.code);
    hidden_ = hiddenAfter(hidden_, *found);
    from = found->end();
  }
  read_.append(s.substr(read_.size(), from - read_.size()));
  return {length(s) - hidden_, lineEnd_};
}

VisibleEnd visibleEnd(std::string_view s) {
  // Most printed texts hold no code at all.
  if (nextEsc(s, 0) == std::string_view::npos) {
    if (s.empty()) return {};
    return {length(s), s.back()};
  }
  int hidden = 0;
  std::size_t plainEnd = 0;  // just past the last plain byte seen so far; 0 for none
  bool plainLast = true;     // no code that shows something follows that byte
  bool columnsMove = false;  // a tab stop or literal ESC shifts the visible positions
  std::size_t from = 0;
  for (auto found = findCode(s, 0); found; found = findCode(s, from)) {
    if (found->at > from) {
      plainEnd = found->at;
      plainLast = true;
    }
    const CodeKind kind = found->code.kind;
    if (kind == CodeKind::Tab || kind == CodeKind::LiteralEsc) columnsMove = true;
    if (found->code.visible > 0) plainLast = false;
    hidden = hiddenAfter(hidden, *found);
    from = found->end();
  }
  if (from < s.size()) {
    plainEnd = s.size();
    plainLast = true;
  }
  VisibleEnd end{length(s) - hidden, std::nullopt};
  if (plainEnd > 0 && plainLast && !columnsMove && s[plainEnd - 1] != kCodeEsc) end.last = s[plainEnd - 1];
  return end;
}

CodedSpan CodeTekstPositie(std::string_view s, int a, int n) {
  CodedSpan span;
  std::string styles;
  int hidden = 0;
  int skip = 0;
  for (int pos = 1; pos <= length(s);) {
    const int e = pos + skip > length(s) ? length(s) + 1 : nextCodeAt(s, pos + skip);
    if (span.p == 0 && hidden + a < e) {
      span.p = hidden + a;
      span.startCodes = styles;
    }
    skip = 0;
    // n may stand for "to the end" (the largest int), so the last position is summed in 64 bits.
    if (const std::int64_t last = std::int64_t{hidden} + a + n - 1; span.q == 0 && last < e) {
      span.q = static_cast<int>(last);
      span.endCodes = styles;
      break;
    }
    if (e > length(s)) break;
    const DisplayCode found = codeAtPosition(s, e);
    switch (found.kind) {
      case CodeKind::Tab:
        hidden = e + 2 - tabColumn(found.code);
        pos = e + 2;
        break;
      case CodeKind::LiteralEsc:
        if (span.p == 0 && hidden + a == e) {
          span.p = e;
          span.startCodes = styles;
        }
        pos = e + 1;  // the second ESC is the visible character, not the start of a code
        hidden += 1;
        skip = 1;
        break;
      case CodeKind::StyleOn:
        styles += styleCode(found.code);
        pos = e + 2;
        hidden += 2;
        break;
      case CodeKind::StyleOff:
        switchOff(styles, found.code);
        pos = e + 2;
        hidden += 2;
        break;
      default:
        pos = e + found.length;
        hidden += found.length - found.visible;
        break;
    }
  }
  span.endCodes = closing(span.endCodes);
  return span;
}

std::string CodeTekstMid(std::string_view s, int a, int n) {
  if (n <= 0) return {};  // the span's q of 0 would otherwise read as "to the end"
  const CodedSpan span = CodeTekstPositie(s, a, n);
  if (span.p == 0) return {};
  const int q = span.q == 0 ? length(s) : span.q;
  std::string part = span.startCodes;
  if (q >= span.p)
    part.append(s.substr(static_cast<std::size_t>(span.p - 1), static_cast<std::size_t>(q - span.p + 1)));
  return part + (span.q == 0 ? std::string{} : span.endCodes);
}

std::string CodeTekstLeft(std::string_view s, int n) {
  return CodeTekstMid(s, 1, n);
}

std::string CodeTekstRight(std::string_view s, int n) {
  // Without codes the visible characters are the bytes; a print takes its last one of every text.
  if (s.find(kCodeEsc) == std::string_view::npos) {
    if (n <= 0) return {};
    return std::string(s.substr(s.size() - std::min(s.size(), static_cast<std::size_t>(n))));
  }
  const int start = ZichtbareLengte(s) + 1 - n;
  return start < 1 ? std::string(s) : CodeTekstMid(s, start, n);
}

void CodeTekstMidZet(std::string& s, int p, int n, std::string_view t) {
  if (n <= 0) return;
  const CodedSpan span = CodeTekstPositie(s, p, n);
  int start = span.p;
  if (start == 0) {
    const int visible = ZichtbareLengte(s);
    if (p - 1 > visible) s.append(static_cast<std::size_t>(p - 1 - visible), ' ');
    start = length(s) + 1;
  }
  const int end = span.q == 0 ? length(s) : span.q;
  const int width = ZichtbareLengte(t);
  std::string replaced = s.substr(0, static_cast<std::size_t>(start - 1));
  if (n < width) {
    replaced += CodeTekstLeft(t, n);
  } else {
    replaced.append(t).append(static_cast<std::size_t>(n - width), ' ');
  }
  if (end < length(s)) replaced.append(s, static_cast<std::size_t>(end));
  s = std::move(replaced);
}

void CodesVerwijderen(std::string& s) {
  std::string plain;
  plain.reserve(s.size());
  std::size_t from = 0;
  for (auto next = findCode(s, 0); next; next = findCode(s, from)) {
    const std::size_t at = next->at;
    const DisplayCode& found = next->code;
    plain.append(s, from, at - from);
    if (found.kind == CodeKind::LiteralEsc) plain += kCodeEsc;
    if (found.kind == CodeKind::Block && found.visible > 0) {
      const int kept = found.visible < found.length ? found.visible : found.length;
      plain.append(s, at + static_cast<std::size_t>(found.length - kept), static_cast<std::size_t>(kept));
    }
    from = next->end();
  }
  plain.append(s, from);
  s = std::move(plain);
}

}  // namespace tolbrix::base
