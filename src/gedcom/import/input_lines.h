// The prepared input of an import, read line by line from any position. A line ends at CR LF,
// LF or CR; the positions are byte offsets, so that a pass can come back to a record. The input
// is either bytes in memory or an open file, read through a window of it, so that an input of
// any size takes little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::gedcom {

class InputLines {
 public:
  explicit InputLines(std::string_view bytes) : bytes_(bytes), size_(bytes.size()) {}
  // The bytes of a binary file number, open for reading, which stays open while the lines are read.
  InputLines(int fileNumber, std::uint64_t size);

  bool atEnd() const { return position_ >= size_; }
  std::size_t position() const { return position_; }
  std::size_t size() const { return size_; }
  void seek(std::size_t position) { position_ = position < size_ ? position : size_; }

  // The next line without its line end; "" at the end.
  std::string next();
  // The same into a text that the caller reuses from line to line.
  void next(std::string& line);
  // The same as it lies in the input, valid until the next read or seek of these lines.
  std::string_view nextView();
  // A read of the file failed; the lines then end there.
  bool failed() const { return failed_; }

 private:
  // Makes the window hold the bytes from `at` on, at least `least` of them unless the file ends.
  void fill(std::size_t at, std::size_t least);
  std::size_t lineEnd(std::size_t from) const;

  std::string_view bytes_;  // the input in memory, or the window of the file
  std::size_t start_ = 0;   // the position of bytes_ in the input
  std::size_t size_ = 0;
  std::size_t position_ = 0;
  int file_ = 0;
  std::string window_;
  bool failed_ = false;
};

}  // namespace tolbrix::gedcom
