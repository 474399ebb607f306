// The external sort's work files in the temp folder: run files "TQ-<n>.TMP" and the merge
// buffer "TQ-BUF.TMP", each a series of key records (a 2-byte little-endian length, then the
// key) ended by a length of 0; and the key work file "TQ-INDEX.TMP", whose records run to the
// end of the file without an end mark. The layout is docs/formats/sort-work-files.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tolbrix::sorting {

inline constexpr std::size_t kLongestKey = 32767;

std::string runFileName(int run);
std::string mergeBufferName();
std::string keyWorkFileName();

// A key record; a key beyond the longest is cut to it.
std::string keyRecord(std::string_view key);
void appendKeyRecord(std::string& out, std::string_view key);
inline std::string endOfRun() {
  return std::string(2, '\0');
}

// Writes keys to an open binary file, buffered.
class KeyWriter {
 public:
  explicit KeyWriter(int file) : file_(file) {}
  [[nodiscard]] platform::Status add(std::string_view key);
  [[nodiscard]] platform::Status finish(bool withEndMark);

 private:
  int file_;
  std::string pending_;
};

// Reads key records from an open binary file from its first byte: to the end mark, or to the
// end of the file. A record that the file cuts short ends the reading.
class KeyReader {
 public:
  explicit KeyReader(int file);
  // The next key where it lies in the reader's buffer, good until the next read; false at the end.
  bool next(std::string_view& key);
  std::uint64_t position() const { return consumed_; }

 private:
  bool fill(std::size_t wanted);
  int file_;
  std::vector<char> buffer_;  // bytes read from the file; those from at_ to end_ not yet taken
  std::size_t at_ = 0, end_ = 0;
  std::uint64_t consumed_ = 0;
  bool ended_ = false;
};

}  // namespace tolbrix::sorting
