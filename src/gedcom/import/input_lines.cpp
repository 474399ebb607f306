#include "gedcom/import/input_lines.h"

#include <algorithm>

namespace tolbrix::gedcom {
namespace {

// The first CR or LF at or after start, or the end. A plain search for either byte: looking each
// byte up in a set of two, as a search for any of several characters does, costs many times more
// on a file of millions of lines.
std::size_t lineEnd(std::string_view bytes, std::size_t start) {
  const auto found = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(),
                                  [](char c) { return c == '\n' || c == '\r'; });
  return static_cast<std::size_t>(found - bytes.begin());
}

}  // namespace

std::string InputLines::next() {
  const std::size_t start = position_;
  const std::size_t end = lineEnd(bytes_, start);
  if (end == bytes_.size()) {
    position_ = bytes_.size();
    return std::string(bytes_.substr(start));
  }
  position_ = end + 1;
  if (bytes_[end] == '\r' && position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  return std::string(bytes_.substr(start, end - start));
}

}  // namespace tolbrix::gedcom
