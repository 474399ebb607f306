// The text viewer's view of its file: lines read forward and backward through one window of
// 4096 bytes, and searches in either direction, so that a file of any size is shown while only
// the lines on the screen are held. Positions are 1-based byte offsets. CR, LF and form feed
// each end a line; CR directly followed by LF is one line end of two bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::output {

using FilePosition = std::int64_t;

// Where the viewer's bytes come from: an open file, or memory in a test.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual FilePosition size() const = 0;
  // Bytes first to first + count - 1, fewer at the end of the file.
  virtual std::string read(FilePosition first, std::size_t count) = 0;
};

// A line as the viewer keeps it: where it starts (0 none, size + 1 past the end), the length of
// the line end just before it (the first line counts 1), and its text.
struct ViewerLine {
  FilePosition start = 0;
  int endBefore = 0;
  std::string text;
};

// What reading a line forward gives: its text, where the next line starts and the length of
// this line's own end.
struct ForwardLine {
  std::string text;
  FilePosition next = 0;
  int endLength = 0;
};

constexpr std::size_t kWindowSize = 4096;
constexpr std::size_t kLongestViewerLine = 10000;

class ViewerFile {
 public:
  explicit ViewerFile(ByteSource& source);

  FilePosition size() const { return size_; }
  ForwardLine readForward(FilePosition position);
  // The line whose last byte is at last; start 0 when there is none.
  ViewerLine readBackward(FilePosition last);
  // The start of the file's last line (a line end at the very end opens no further line).
  FilePosition lastLineStart();

  // Called between windows with the share of the file searched; false stops the search.
  using SearchProgress = std::function<bool(int percent)>;
  // The first hit at or after from, or the last one starting at or before from, compared in
  // upper case; nothing when there is none or the search was stopped.
  std::optional<FilePosition> searchForward(std::string_view upperNeedle, FilePosition from,
                                            const SearchProgress& progress);
  std::optional<FilePosition> searchBackward(std::string_view upperNeedle, FilePosition from,
                                             const SearchProgress& progress);

 private:
  // The byte at position, loading the window around it; reading forward keeps the window
  // ahead of the position, reading backward behind it.
  char byteAt(FilePosition position, bool forward);
  int lineEndLength(FilePosition position, bool forward);  // 0 when no line end starts there
  std::string textBetween(FilePosition first, FilePosition last);
  void load(FilePosition first);

  ByteSource& source_;
  FilePosition size_;
  std::string window_;
  FilePosition windowBegin_ = 0;  // position of window_[0]; 0 while empty
};

bool isLineEnd(char c);

// position times 100 divided by size, rounded to the nearest whole number, halves to the even.
int sharePercent(FilePosition position, FilePosition size);

}  // namespace tolbrix::output
