// The memo editor's text, apart from the screen: the text with its paragraph ends, shown as
// word-wrapped lines in a window that scrolls by half windows, the cursor line being edited in
// a line buffer that is written back into the text when the cursor leaves it, and a block
// marked forward from a start position. Only the window's lines are ever wrapped: a table of
// checkpoints gives where every half window of lines starts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/memo/memo_file.h"

namespace tolbrix::records {

// A paragraph end inside a memo, and the end of the memo.
inline constexpr std::string_view kParagraphEnd = "\x1b\r";
inline constexpr std::string_view kMemoTextEnd = "\x1b\x1a";
// Text, paragraph ends and end marker together never pass this, so that the memo file gives
// the whole text back.
inline constexpr std::size_t kMostMemoCharacters = engine::kLongestWholeMemo;

// The markers shown after a line: a paragraph end, the end of the text.
inline constexpr char kParagraphMarker = static_cast<char>(174);
inline constexpr char kEndMarker = static_cast<char>(254);

// A character that can be typed into a memo: the pilcrow and section signs and 32 to 254.
bool isTypeable(char c);

// One line of the window.
struct MemoRow {
  int start = 0;      // text position of its first character, from 1; 0 after the end of the text
  int length = 0;     // the characters of the text it shows
  int separator = 0;  // what lies between it and the next line: 2 a paragraph end, 1 a break blank, 0 nothing
  bool last = false;  // the text's last line
  int next() const { return start + length + separator; }
};

// The columns of a window row that the marked block covers, from 1 (the marker's column included).
struct ColumnSpan {
  int from = 0, to = 0;
  friend bool operator==(const ColumnSpan&, const ColumnSpan&) = default;
};

class MemoText {
 public:
  // text: the memo as stored, up to its end marker (anything after the marker is dropped; a
  // text without one gets it). Memo-line mode has no paragraph ends: Enter only moves down.
  MemoText(std::string_view text, int width, int height, bool lineMode);

  // The text with its end marker, the line being edited included once written back.
  std::string text() const { return full_; }
  bool changed() const { return changed_; }

  // A new window height (even): the screen is built again from line 1.
  void restart(int height);

  // Movement; while a block is marked the cursor cannot go before the block's start.
  void home();
  void end();
  void up();
  void down();
  void pageUp();
  void pageDown();
  void left();
  void right();
  void wordLeft();
  void wordRight();

  // Editing; each does nothing while a block is marked.
  void type(std::string_view characters);
  void deleteCharacter();  // refused at the end of the last line
  void backspace();
  void enter();
  void deleteToLineEnd();
  void toggleInsert() { insert_ = !insert_; }
  // Text coming in as data (a paste, a file read in): typeable characters are typed, a line
  // end (CR, LF or CR LF) acts as Enter, other control characters are dropped.
  void typeData(std::string_view data);
  // Typing never outgrows the text's limit: what does not fit is left out, from the end of
  // what came in, and counted here (a line end counts as one). The count since the screen
  // last asked.
  std::size_t takeLeftOut();
  // Puts a modified line into the text; false when the text would outgrow its limit, in
  // which case the line's edits since the cursor came to it are lost.
  bool writeBack();

  // The block.
  void startBlock();
  void stopBlock();         // the cursor stays where it is
  std::string copyBlock();  // the block's text; marking ends
  std::string cutBlock();   // the same, and the text goes
  bool marking() const { return marking_; }
  std::optional<ColumnSpan> blockColumns(int row) const;

  // What the screen shows.
  int height() const { return height_; }
  int width() const { return width_; }
  const MemoRow& row(int r) const { return rows_.at(static_cast<std::size_t>(r)); }
  std::string rowText(int r) const;  // the line and its marker, as the window shows it
  int top() const { return top_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int lineNumber() const { return top_ + row_ - 1; }
  bool insertMode() const { return insert_; }
  bool lineMode() const { return lineMode_; }
  // Refusals (a delete at the very end, a full text) since the screen last asked.
  int takeRefusals();
  // Whether a write-back failed for lack of room since the screen last asked.
  bool takeFull();

 private:
  MemoRow wrap(int start) const;
  void redraw();
  void findCursor(int position);
  void load();
  void commit();
  void clamp();
  void scrollUp();
  void scrollDown();
  void follow();
  void refuse() { ++refusals_; }
  int cursorPosition() const { return lineStart_ + column_ - 1; }
  int lineLength() const { return static_cast<int>(line_.size()); }
  bool onLastLine() const { return lineNumber() >= lastLine_; }
  bool onFirstLine() const { return lineNumber() <= 1; }
  int checkpoint(int line) const;
  // The characters that the text can still take, the edited line included.
  std::size_t room() const {
    const auto used = static_cast<std::ptrdiff_t>(full_.size()) + lineLength() - oldLength_;
    return static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(kMostMemoCharacters) - used, 0));
  }
  bool wouldFit(int delta) const {
    return full_.size() + static_cast<std::size_t>(std::max(delta, 0)) <= kMostMemoCharacters;
  }

  static constexpr int kUnknownLastLine = 32000;

  std::string full_;  // the text and its end marker
  int width_;
  int height_ = 2;
  int half_ = 1;
  bool lineMode_;
  std::vector<MemoRow> rows_;     // window rows 1 .. height at [1 .. height]
  std::vector<int> checkpoints_;  // [k]: where line 1 + k * half starts; 0 beyond the text
  int lastLine_ = kUnknownLastLine;
  int top_ = 1, row_ = 1, column_ = 1;
  std::string line_;  // the cursor line as edited
  int lineStart_ = 1;
  int oldLength_ = 0;
  int lineSeparator_ = 0;
  bool modified_ = false;
  int restore_ = 1;
  bool insert_ = true;
  bool changed_ = false;
  int refusals_ = 0;
  bool full_failed_ = false;
  std::size_t leftOut_ = 0;
  bool marking_ = false;
  int blockStart_ = 0, blockLine_ = 0, blockColumn_ = 0, blockTop_ = 0;
};

}  // namespace tolbrix::records
