// The prepared input of an import, read line by line from any position. A line ends at CR LF,
// LF or CR; the positions are byte offsets, so that a pass can come back to a record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolbrix::gedcom {

class InputLines {
 public:
  explicit InputLines(std::string_view bytes) : bytes_(bytes) {}

  bool atEnd() const { return position_ >= bytes_.size(); }
  std::size_t position() const { return position_; }
  std::size_t size() const { return bytes_.size(); }
  void seek(std::size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }

  // The next line without its line end; "" at the end.
  std::string next();

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace tolbrix::gedcom
