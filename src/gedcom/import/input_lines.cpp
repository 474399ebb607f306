#include "gedcom/import/input_lines.h"

#include <algorithm>
#include <bit>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/io/file_numbers.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::size_t kWindow = std::size_t{1} << 20;

}  // namespace

InputLines::InputLines(int fileNumber, std::uint64_t size) : size_(size), file_(fileNumber) {}

// The first CR or LF at or after from, or the end of the window. Lines are short, so both are
// looked for in one scan, sixteen bytes at a time where the processor has the instructions for
// it, rather than through a search for each that would start anew at every line.
std::size_t InputLines::lineEnd(std::size_t from) const {
  const char* const data = bytes_.data();
  const std::size_t size = bytes_.size();
  std::size_t at = from;
#if defined(__SSE2__)
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (; at + 16 <= size; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(chunk, carriageReturn), _mm_cmpeq_epi8(chunk, lineFeed));
    if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends)))
      return at + static_cast<std::size_t>(std::countr_zero(found));
  }
#endif
  for (; at < size; ++at)
    if (data[at] == '\r' || data[at] == '\n') return at;
  return size;
}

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
