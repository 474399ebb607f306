#include "exchange/ascii/delimited_file.h"

#include <algorithm>

#include "base/text/bytes.h"
#include "base/text/letter_case.h"

namespace tolbrix::exchange::ascii {
namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr char kCr = '\r', kLf = '\n';
constexpr std::string_view kHeaderTest = "#TOLBRIX#";

std::string encoded(std::string_view text, QuoteMode mode, char separator) {
  std::string set(1, kQuote);
  if (mode == QuoteMode::None) set.push_back(separator);
  return base::TekenCodes(text, set);
}

// A value that holds neither a quote nor, unquoted, the separator goes out as it stands.
void appendEncoded(std::string& line, std::string_view text, QuoteMode mode, char separator) {
  const bool plain = text.find(kQuote) == std::string_view::npos &&
                     (mode != QuoteMode::None || text.find(separator) == std::string_view::npos);
  if (plain) {
    line.append(text);
  } else {
    line.append(encoded(text, mode, separator));
  }
}

bool between(std::string_view text, char first) {
  return text.size() >= 3 && text[0] == first && text[1] == kQuote && text.back() == kQuote;
}

}  // namespace

void appendValue(std::string& line, std::string_view text, ValueKind kind, QuoteMode mode, char separator) {
  const bool quotes = kind == ValueKind::Number ? mode == QuoteMode::All : mode != QuoteMode::None;
  if (quotes) line.push_back(kQuote);
  if (kind == ValueKind::Number) {
    line.append(text);
  } else {
    appendEncoded(line, text, mode, separator);
  }
  if (quotes) line.push_back(kQuote);
}

std::string formatValue(std::string_view text, ValueKind kind, QuoteMode mode, char separator) {
  std::string value;
  appendValue(value, text, kind, mode, separator);
  return value;
}

std::string formatMemo(const std::vector<std::string>& lines, QuoteMode mode, char separator) {
  std::string value;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) value += kLineBreakTag;
    appendEncoded(value, lines[i], mode, separator);
  }
  return mode == QuoteMode::None ? value : kQuote + value + kQuote;
}

std::string headerLine(const std::vector<std::string>& names, char separator) {
  if (names.empty()) return {};
  std::string line(kHeaderMarker);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) line.push_back(separator);
    line += names[i];
  }
  return line;
}

char detectSeparator(std::string_view bytes) {
  int semicolons = 0, commas = 0;
  bool countSemicolons = true, countCommas = true, inQuotes = false;
  std::vector<char> open;
  for (const char c : bytes) {
    if (c == kQuote) {
      inQuotes = !inQuotes;
    } else if (inQuotes) {
      continue;
    } else if (c == '(' || c == '{') {
      open.push_back(c == '(' ? ')' : '}');
    } else if (c == ')' || c == '}') {
      if (!open.empty() && open.back() == c) {
        open.pop_back();
      } else {
        countSemicolons = countCommas = false;  // unbalanced: nothing after it counts
      }
    } else if (open.empty()) {
      semicolons += c == ';' && countSemicolons;
      commas += c == ',' && countCommas;
    }
  }
  return semicolons > commas ? ';' : ',';
}

bool isHeaderMarker(std::string_view firstValue) {
  return firstValue.size() >= kHeaderTest.size() &&
         base::UPCASE(firstValue.substr(0, kHeaderTest.size())) == kHeaderTest;
}

std::string firstHeaderName(std::string_view firstValue) {
  const std::size_t skip = kHeaderTest.size() + 1;
  return firstValue.size() > skip ? std::string(firstValue.substr(skip)) : std::string();
}

ByteSource bytesOf(const std::string& text) {
  return {text.size(), [&text](std::uint64_t offset, std::size_t count) {
            return offset >= text.size() ? std::string() : text.substr(offset, count);
          }};
}

RecordReader::RecordReader(ByteSource source, char separator)
    : source_(std::move(source)), separator_(separator) {}

void RecordReader::rewind() {
  position_ = 0;
  fields_.clear();
  line_.clear();
}

bool RecordReader::fill(std::uint64_t offset) {
  if (offset >= blockStart_ && offset < blockStart_ + block_.size()) return true;
  if (offset >= source_.length) return false;
  blockStart_ = offset;
  block_ = source_.read(offset, kBlock);
  return !block_.empty();
}

// Only a file whose first line end is a LF is looked through, to see whether it holds a CR.
bool RecordReader::findsCarriageReturn() {
  for (std::uint64_t at = 0; fill(at); at = blockStart_ + block_.size())
    if (block_.find(kCr) != std::string::npos) return true;
  return false;
}

// Appends the bytes from `at` up to the record's end to line_ and leaves `at` on the byte that
// ends it. Until the first line end is met, a CR and a LF are both looked for; a LF met first
// settles whether LFs end records at all.
RecordReader::LineEnd RecordReader::gatherLine(std::uint64_t& at) {
  while (fill(at)) {
    const std::string_view rest = std::string_view(block_).substr(at - blockStart_);
    const std::size_t end =
        lineEndsAtLf_ < 0 ? rest.find_first_of("\r\n") : rest.find(lineEndsAtLf_ == 1 ? kLf : kCr);
    line_.append(rest.substr(0, end));
    if (end == std::string_view::npos) {
      at += rest.size();
      continue;
    }
    at += end;
    if (rest[end] == kCr) return LineEnd::Cr;
    if (lineEndsAtLf_ < 0) lineEndsAtLf_ = findsCarriageReturn() ? 0 : 1;
    if (lineEndsAtLf_ == 1) return LineEnd::Lf;
    line_.push_back(kLf);  // in a file with CRs a lone LF is part of the value
    ++at;
  }
  return LineEnd::None;
}

// A quote opens a stretch up to the next quote in which a separator does not split; without a
// closing quote the stretch runs to the line's end. Such a stretch is passed in one search.
void RecordReader::splitFields() {
  const char separator = separator_;
  const std::string_view line(line_);
  std::size_t start = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == separator) {
      fields_.emplace_back(start, at - start);
      start = at + 1;
    } else if (c == kQuote) {
      at = line.find(kQuote, at + 1);
      if (at == std::string_view::npos) break;
    }
  }
  fields_.emplace_back(start, line.size() - start);
}

bool RecordReader::next() {
  fields_.clear();
  line_.clear();
  if (position_ >= source_.length) return false;
  std::uint64_t at = position_;
  switch (gatherLine(at)) {
    case LineEnd::Cr:
      lineEndsAtLf_ = 0;
      ++at;
      if (fill(at) && block_[at - blockStart_] == kLf) ++at;
      break;
    case LineEnd::Lf:
      ++at;
      break;
    case LineEnd::None:
      at = source_.length;  // the end of the file, or nothing more could be read from it
      break;
  }
  position_ = at;
  splitFields();
  return true;
}

FieldRead RecordReader::field(int number) const {
  FieldRead read;
  if (number < 1 || number > fieldCount()) return read;
  const auto [start, length] = fields_[static_cast<std::size_t>(number - 1)];
  const std::string_view text = std::string_view(line_).substr(start, length);
  if (text.empty()) return read;
  read.present = true;
  if (text.size() >= 2 && text.front() == kQuote && text.back() == kQuote) {
    read.value = text.substr(1, text.size() - 2);
  } else if (between(text, '+')) {
    read.value = text.substr(2, text.size() - 3);
    read.prefix = MemoPrefix::Append;
  } else if (between(text, '&')) {
    read.value = text.substr(2, text.size() - 3);
    read.prefix = MemoPrefix::Prepend;
  } else {
    read.value = text;
  }
  return read;
}

}  // namespace tolbrix::exchange::ascii
