#include "gedcom/text/line_ends.h"

#include <algorithm>

#include "gedcom/text/gedcom_line.h"

namespace tolbrix::gedcom {
namespace {

constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';

unsigned char at(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]);
}

// Text in UTF-16 without its mark has a NUL beside nearly every letter, always on the same side.
bool looksLikeUtf16(std::string_view s) {
  std::size_t nuls[2] = {0, 0};
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '\0') ++nuls[i % 2];
  const std::size_t half = s.size() / 2;
  const auto most = [half](std::size_t n) { return n * 10 >= half * 9; };
  const auto few = [half](std::size_t n) { return n * 10 < half; };
  return (most(nuls[1]) && few(nuls[0])) || (most(nuls[0]) && few(nuls[1]));
}

}  // namespace

LineEnds probeLineEnds(std::string_view start) {
  // The probe buffer is padded with blanks, so a byte past the end is no line end; the first
  // and the last byte of the buffer are not looked at.
  const std::string_view probe = start.substr(0, std::min(start.size(), kLineEndProbeSize));
  const auto byte = [&](std::size_t i) -> unsigned char { return i < probe.size() ? at(probe, i) : ' '; };
  const std::size_t last = std::min(probe.size(), kLineEndProbeSize - 1);
  bool bareLf = false;
  bool bareCr = false;
  for (std::size_t i = 1; i < last; ++i) {
    const unsigned char c = byte(i);
    if (c == kLf && byte(i - 1) != kCr) bareLf = true;
    if (c == kCr) {
      const bool afterLoneLf = byte(i - 1) == kLf && !(i >= 2 && byte(i - 2) == kCr);
      if (afterLoneLf || byte(i + 1) != kLf) bareCr = true;
    }
  }
  if (bareLf) return LineEnds::Lf;
  if (bareCr) return LineEnds::Cr;
  return LineEnds::CrLf;
}

void LineEndConverter::emit(std::string& out, std::string_view bytes) {
  out += bytes;
  if (!bytes.empty()) {
    lastOut_ = static_cast<unsigned char>(bytes.back());
    anyOut_ = true;
  }
}

void LineEndConverter::convert(unsigned char byte, std::optional<unsigned char> next, std::string& out) {
  const bool afterCr = anyOut_ && lastOut_ == kCr;
  if (mode_ == LineEnds::Lf && byte == kLf) {
    if (afterCr) {
      emit(out, "\n");
    } else {
      emit(out, "\r\n");
      skipNext_ = next == kCr;  // LF CR becomes CR LF
    }
    return;
  }
  if (mode_ == LineEnds::Cr && byte == kLf) {
    // An LF of the file before a CR, not closing a CR LF pair, turns the pair round.
    emit(out, afterCr || next != kCr ? "\n" : "\r\n");
    skipNext_ = !afterCr && next == kCr;
    return;
  }
  if (mode_ == LineEnds::Cr && byte == kCr) {
    emit(out, next == kLf ? "\r" : "\r\n");
    return;
  }
  const char c = static_cast<char>(byte);
  emit(out, std::string_view(&c, 1));
}

void LineEndConverter::feed(std::string_view bytes, std::string& out) {
  out.reserve(out.size() + bytes.size() + bytes.size() / 16);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (held_) {
      if (skipNext_)
        skipNext_ = false;
      else
        convert(*held_, byte, out);
    }
    held_ = byte;
  }
}

void LineEndConverter::finish(std::string& out) {
  if (held_ && !skipNext_) convert(*held_, std::nullopt, out);
  held_.reset();
  skipNext_ = false;
}

std::optional<UnreadableInput> checkGedcomStart(std::string_view start) {
  if (start.size() >= 2 &&
      ((at(start, 0) == 0xFF && at(start, 1) == 0xFE) || (at(start, 0) == 0xFE && at(start, 1) == 0xFF)))
    return UnreadableInput::Utf16;
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  const std::size_t first = start.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return UnreadableInput::Empty;
  if (start.find('\0') != std::string_view::npos)
    return looksLikeUtf16(start) ? UnreadableInput::Utf16 : UnreadableInput::Binary;
  const auto control = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != 0x1A && b != 0x1B;
  };
  // A stray control code or two is damage a file can survive; text of many of them is no text.
  if (static_cast<std::size_t>(std::count_if(start.begin(), start.end(), control)) * 8 > start.size())
    return UnreadableInput::Binary;
  const std::size_t end = start.find_first_of("\r\n", first);
  std::string line(start.substr(first, end == std::string_view::npos ? std::string_view::npos : end - first));
  if (!GEDCOMregelSplits(line).splits()) return UnreadableInput::NotLines;
  return std::nullopt;
}

}  // namespace tolbrix::gedcom
