#include "output/viewer/viewer_file.h"

#include <algorithm>

#include "base/text/letter_case.h"

namespace tolbrix::output {

namespace {
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kFormFeed = '\f';
constexpr auto kWindow = static_cast<FilePosition>(kWindowSize);
}  // namespace

bool isLineEnd(char c) {
  return c == kCr || c == kLf || c == kFormFeed;
}

ViewerFile::ViewerFile(ByteSource& source) : source_(source), size_(source.size()) {}

void ViewerFile::load(FilePosition first) {
  windowBegin_ = std::max<FilePosition>(first, 1);
  window_ = source_.read(windowBegin_, kWindowSize);
}

char ViewerFile::byteAt(FilePosition position, bool forward) {
  const bool inside = windowBegin_ > 0 && position >= windowBegin_ &&
                      position < windowBegin_ + static_cast<FilePosition>(window_.size());
  if (!inside)
    load(forward ? std::min(position, std::max<FilePosition>(1, size_ - kWindow + 1))
                 : position - kWindow + 1);
  const FilePosition offset = position - windowBegin_;
  return offset >= 0 && offset < static_cast<FilePosition>(window_.size()) ? window_[offset] : '\0';
}

std::string ViewerFile::textBetween(FilePosition first, FilePosition last) {
  if (last < first) return {};
  const auto length = static_cast<std::size_t>(std::min<FilePosition>(last - first + 1, kLongestViewerLine));
  const FilePosition end = windowBegin_ + static_cast<FilePosition>(window_.size());
  if (windowBegin_ > 0 && first >= windowBegin_ && first + static_cast<FilePosition>(length) <= end)
    return window_.substr(first - windowBegin_, length);
  return source_.read(first, length);
}

ForwardLine ViewerFile::readForward(FilePosition position) {
  if (position > size_) return {{}, size_ + 1, 0};
  position = std::max<FilePosition>(position, 1);
  FilePosition end = position;
  while (end <= size_ && !isLineEnd(byteAt(end, true))) ++end;
  if (end > size_) return {textBetween(position, size_), size_ + 1, 0};
  const bool pair = byteAt(end, true) == kCr && end < size_ && byteAt(end + 1, true) == kLf;
  const int length = pair ? 2 : 1;
  std::string text = textBetween(position, end - 1);
  return {std::move(text), end + length, length};
}

ViewerLine ViewerFile::readBackward(FilePosition last) {
  if (last < 0) return {};
  if (last == 0) return {1, 1, {}};
  last = std::min(last, size_);
  FilePosition end = last;
  while (end >= 1 && !isLineEnd(byteAt(end, false))) --end;
  if (end == 0) return {1, 1, textBetween(1, last)};
  const bool pair = byteAt(end, false) == kLf && end > 1 && byteAt(end - 1, false) == kCr;
  return {end + 1, pair ? 2 : 1, textBetween(end + 1, last)};
}

FilePosition ViewerFile::lastLineStart() {
  if (size_ <= 0) return 1;
  FilePosition last = size_;
  if (isLineEnd(byteAt(size_, false))) {
    const bool pair = byteAt(size_, false) == kLf && size_ > 1 && byteAt(size_ - 1, false) == kCr;
    last -= pair ? 2 : 1;
  }
  return readBackward(last).start;
}

int sharePercent(FilePosition position, FilePosition size) {
  if (size <= 0) return 0;
  const FilePosition scaled = position * 100;
  FilePosition q = scaled / size;
  const FilePosition twice = 2 * (scaled % size);
  if (twice > size || (twice == size && q % 2 == 1)) ++q;
  return static_cast<int>(q);
}

std::optional<FilePosition> ViewerFile::searchForward(std::string_view upperNeedle, FilePosition from,
                                                      const SearchProgress& progress) {
  const auto n = static_cast<FilePosition>(upperNeedle.size());
  if (n == 0 || n > kWindow) return std::nullopt;
  FilePosition position = std::max<FilePosition>(from, 1);
  while (position + n - 1 <= size_) {
    load(position);
    const std::size_t hit = base::UPCASE(window_).find(upperNeedle);
    if (hit != std::string::npos) return windowBegin_ + static_cast<FilePosition>(hit);
    const FilePosition windowEnd = windowBegin_ + static_cast<FilePosition>(window_.size()) - 1;
    if (windowEnd >= size_) return std::nullopt;
    position = windowEnd - n + 2;
    if (progress && !progress(sharePercent(position, size_))) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<FilePosition> ViewerFile::searchBackward(std::string_view upperNeedle, FilePosition from,
                                                       const SearchProgress& progress) {
  const auto n = static_cast<FilePosition>(upperNeedle.size());
  if (n == 0 || n > kWindow) return std::nullopt;
  FilePosition position = std::min(from, size_ - n + 1);
  while (position >= 1) {
    load(std::max<FilePosition>(1, position + n - kWindow));
    const std::size_t hit = base::UPCASE(window_).rfind(upperNeedle, position - windowBegin_);
    if (hit != std::string::npos) return windowBegin_ + static_cast<FilePosition>(hit);
    if (windowBegin_ == 1) return std::nullopt;
    position = windowBegin_ - 1;
    if (progress && !progress(sharePercent(position, size_))) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tolbrix::output
