#include "gedcom/import/input_lines.h"

#include <algorithm>
#include <span>

#include "base/io/file_numbers.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::size_t kWindow = std::size_t{1} << 20;

// The first CR or LF at or after start, or the end. A plain search for either byte: looking each
// byte up in a set of two, as a search for any of several characters does, costs many times more
// on a file of millions of lines.
std::size_t lineEnd(std::string_view bytes, std::size_t start) {
  const auto found = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(),
                                  [](char c) { return c == '\n' || c == '\r'; });
  return static_cast<std::size_t>(found - bytes.begin());
}

}  // namespace

InputLines::InputLines(int fileNumber, std::uint64_t size) : size_(size), file_(fileNumber) {}

void InputLines::fill(std::size_t at, std::size_t least) {
  window_.resize(std::min(std::max(kWindow, least), size_ - at));
  std::size_t got = 0;
  if (base::seekByte(file_, at + 1)) {
    const auto read = base::readInto(file_, std::as_writable_bytes(std::span(window_)));
    if (read) got = *read;
  }
  if (got < window_.size()) {
    failed_ = true;
    size_ = at + got;
    window_.resize(got);
  }
  start_ = at;
  bytes_ = window_;
}

std::string InputLines::next() {
  std::string line;
  next(line);
  return line;
}

void InputLines::next(std::string& line) {
  line.clear();
  if (atEnd()) return;
  for (std::size_t least = 0;;) {
    const bool inWindow =
        position_ >= start_ && position_ - start_ + least <= bytes_.size() && !bytes_.empty();
    if (file_ > 0 && !inWindow) fill(position_, least);
    const std::size_t from = position_ - start_;
    const std::size_t end = lineEnd(bytes_, from);
    const bool windowEndsInput = start_ + bytes_.size() >= size_;
    // A line end is known when it lies in the window with the byte after it, or the input ends.
    if (!windowEndsInput && end + 1 >= bytes_.size()) {
      least = bytes_.size() - from + kWindow;
      start_ = position_ + 1;  // forces a fill at position_
      bytes_ = {};
      continue;
    }
    if (end == bytes_.size()) {
      position_ = size_;
      line.assign(bytes_.substr(from));
      return;
    }
    position_ = start_ + end + 1;
    if (bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n') ++position_;
    line.assign(bytes_.substr(from, end - from));
    return;
  }
}

}  // namespace tolbrix::gedcom
