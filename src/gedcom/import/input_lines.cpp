#include "gedcom/import/input_lines.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "base/io/file_numbers.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::size_t kWindow = std::size_t{1} << 20;

}  // namespace

InputLines::InputLines(int fileNumber, std::uint64_t size) : size_(size), file_(fileNumber) {}

// The first CR or LF at or after from, or the end of the window. Both are searched for with
// memchr: the LF once for a stretch without one, which also bounds the search for a CR, so that
// a window of lines is searched once whichever line ends it holds.
std::size_t InputLines::lineEnd(std::size_t from) {
  const std::size_t at = start_ + from;
  if (!(lineFeedFrom_ <= at && at <= lineFeed_)) {
    const void* found = std::memchr(bytes_.data() + from, '\n', bytes_.size() - from);
    lineFeedFrom_ = at;
    lineFeed_ = start_ + (found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data())
                                : bytes_.size());
  }
  const std::size_t lineFeed = lineFeed_ - start_;
  const void* carriageReturn = std::memchr(bytes_.data() + from, '\r', lineFeed - from);
  return carriageReturn ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - bytes_.data())
                        : lineFeed;
}

void InputLines::forgetLineFeed() {
  lineFeedFrom_ = 1;
  lineFeed_ = 0;
}

void InputLines::fill(std::size_t at, std::size_t least) {
  forgetLineFeed();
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
  line.assign(nextView());
}

std::string_view InputLines::nextView() {
  if (atEnd()) return {};
  for (std::size_t least = 0;;) {
    const bool inWindow =
        position_ >= start_ && position_ - start_ + least <= bytes_.size() && !bytes_.empty();
    if (file_ > 0 && !inWindow) fill(position_, least);
    const std::size_t from = position_ - start_;
    const std::size_t end = lineEnd(from);
    const bool windowEndsInput = start_ + bytes_.size() >= size_;
    // A line end is known when it lies in the window with the byte after it, or the input ends.
    if (!windowEndsInput && end + 1 >= bytes_.size()) {
      least = bytes_.size() - from + kWindow;
      start_ = position_ + 1;  // forces a fill at position_
      bytes_ = {};
      forgetLineFeed();
      continue;
    }
    if (end == bytes_.size()) {
      position_ = size_;
      return bytes_.substr(from);
    }
    position_ = start_ + end + 1;
    if (bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n') ++position_;
    return bytes_.substr(from, end - from);
  }
}

}  // namespace tolbrix::gedcom
