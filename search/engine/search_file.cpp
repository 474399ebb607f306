#include "search/engine/search_file.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/text/code_page.h"

namespace tolbrix::search {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr std::string_view kHeaderMarker = "#TOLBRIX# ";

std::string converted(std::string_view text, Charset charset) {
  const bool plain = charset == Charset::Ansi || std::none_of(text.begin(), text.end(), [](char c) {
                       return static_cast<unsigned char>(c) >= 0x80;
                     });
  return plain ? std::string(text) : base::OEMnaarANSI(text);
}

std::string_view withoutCarriageReturn(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// Calls `take` with every line of the file and its place, in order.
using LineTaker = std::function<void(std::string_view line, const LineSpan& span)>;

platform::Status eachLine(std::string_view path, const LineTaker& take) {
  auto file = platform::File::open(path, {});
  if (!file) return file.error();
  std::string pending;          // the start of a line that the last block cut
  std::uint64_t lineStart = 0;  // file offset of pending's first byte
  std::vector<std::byte> block(kBlockSize);
  while (true) {
    auto got = file->read(block);
    if (!got) return got.error();
    if (*got == 0) break;
    pending.append(reinterpret_cast<const char*>(block.data()), *got);
    std::size_t from = 0;
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', from)) {
      const std::string_view line = withoutCarriageReturn(std::string_view(pending).substr(from, end - from));
      take(line, {lineStart + from, static_cast<std::uint32_t>(line.size())});
      from = end + 1;
    }
    pending.erase(0, from);
    lineStart += from;
  }
  if (!pending.empty()) {
    const std::string_view line = withoutCarriageReturn(pending);
    take(line, {lineStart, static_cast<std::uint32_t>(line.size())});
  }
  return {};
}

// What each byte of a record becomes for the comparison: its character in the ANSI page, a to z
// as capitals, or nothing (kLeftOut) where the conversion leaves it out. Conversion and capitals
// go byte by byte, so one table does both and a search of a large file copies each line once.
constexpr int kLeftOut = -1;
using ComparedBytes = std::array<int, 256>;

ComparedBytes comparedBytes(Charset charset) {
  ComparedBytes table{};
  for (std::size_t code = 0; code < table.size(); ++code) {
    const std::string shown = converted(std::string(1, static_cast<char>(code)), charset);
    table[code] = shown.empty() ? kLeftOut : static_cast<unsigned char>(upperAscii(shown)[0]);
  }
  return table;
}

const ComparedBytes& comparedBytesOf(Charset charset) {
  static const ComparedBytes oem = comparedBytes(Charset::Oem), ansi = comparedBytes(Charset::Ansi);
  return charset == Charset::Oem ? oem : ansi;
}

// The line as the user sees it, in capitals, written into `into`.
std::string_view comparedForm(std::string_view line, Charset charset, std::string& into) {
  const ComparedBytes& table = comparedBytesOf(charset);
  into.resize(line.size());
  std::size_t length = 0;
  for (const char c : line) {
    const int shown = table[static_cast<unsigned char>(c)];
    if (shown != kLeftOut) into[length++] = static_cast<char>(shown);
  }
  return std::string_view(into).substr(0, length);
}

// Whether a record line holds every term, compared as the user sees it.
bool recordMatches(std::string_view line, Charset charset, const std::vector<Term>& terms) {
  thread_local std::string compared;
  return terms.empty() || lineMatches(comparedForm(line, charset, compared), terms);
}

}  // namespace

Charset charsetOf(std::string_view value) {
  return value == "ASCII" || value == ".PZ1" || value == ".PZ2" ? Charset::Oem : Charset::Ansi;
}

platform::Result<Hits> RegelsZoeken(std::string_view path, Charset charset, const std::vector<Term>& terms) {
  Hits hits;
  bool first = true;
  const platform::Status read = eachLine(path, [&](std::string_view line, const LineSpan& span) {
    if (std::exchange(first, false)) {
      const std::string header = converted(line, charset);
      hits.header = header.starts_with(kHeaderMarker) ? header.substr(kHeaderMarker.size()) : header;
    } else if (recordMatches(line, charset, terms)) {
      hits.lines.push_back(span);
    }
  });
  if (!read) return read.error();
  return hits;
}

platform::Result<std::size_t> TreffersTellen(std::string_view path, Charset charset,
                                             const std::vector<Term>& terms) {
  std::size_t count = 0;
  bool first = true;
  const platform::Status read = eachLine(path, [&](std::string_view line, const LineSpan&) {
    if (!std::exchange(first, false) && recordMatches(line, charset, terms)) ++count;
  });
  if (!read) return read.error();
  return count;
}

platform::Result<HitReader> HitReader::open(std::string_view path, Charset charset) {
  auto file = platform::File::open(path, {});
  if (!file) return file.error();
  return HitReader(std::move(*file), charset);
}

platform::Result<std::string> HitReader::line(const LineSpan& span) {
  if (platform::Status moved = file_.seek(span.offset); !moved) return moved.error();
  std::string bytes(span.length, '\0');
  auto got = file_.read(std::as_writable_bytes(std::span(bytes)));
  if (!got) return got.error();
  bytes.resize(*got);
  return converted(bytes, charset_);
}

}  // namespace tolbrix::search
