#include "gedcom/import/input_lines.h"

namespace tolbrix::gedcom {

std::string InputLines::next() {
  const std::size_t start = position_;
  const std::size_t end = bytes_.find_first_of("\r\n", start);
  if (end == std::string_view::npos) {
    position_ = bytes_.size();
    return std::string(bytes_.substr(start));
  }
  position_ = end + 1;
  if (bytes_[end] == '\r' && position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  return std::string(bytes_.substr(start, end - start));
}

}  // namespace tolbrix::gedcom
