// VulTabelBlad: the record sheet. The definition gives each table screen lines with a place
// for every field that is on the screen; filling puts the buffered record's contents into
// those places, and showing puts the filled lines on the screen for the user to scroll
// through, until a key that the caller handles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::pickers {

enum SheetFlag : unsigned {
  kSheetShow = 0x8,             // show the sheet and return the key that ends the viewing
  kSheetClear = 0x10,           // blanks in every field place instead of contents
  kSheetStarInTitle = 0x20,     // "*" in the title
  kSheetNoContinuation = 0x40,  // no continuation mark; a one-line memo is word-wrapped
  kSheetWrapOnLastLine = 0x80,  // memo lines break at a blank also on an area's last line
  kSheetUnderPrivacy = 0x100,   // the fields as the privacy limit in force shows them (an output)
};

// The table whose sheet is on the screen. Callers that draw something else set it to 0, so
// that the next showing starts on a cleared screen.
extern int BLADOPSCHERM;

// A memo's text as the lines of an area of that width: word-wrapped, the last line cut at the
// width (unless kSheetWrapOnLastLine) and ending in a continuation mark when text is left over
// (unless kSheetNoContinuation).
std::vector<std::string> memoAreaLines(std::string_view text, int width, int lines, unsigned flags);

// The table's screen lines take the contents of the record in its buffer.
void fillSheet(int table, unsigned flags);

// The scrolling of a shown sheet, apart from drawing it. Lines are numbered from 1 as the
// definition numbers them.
class SheetView {
 public:
  SheetView(int table, int height, int first);
  enum class Outcome { Open, Ended };
  Outcome press(const base::Key& key);

  const std::vector<int>& shown() const { return shown_; }
  int first() const { return first_; }  // the index in shown() of the line on row 2, from 1
  int height() const { return height_; }
  // The text that stands before the caller's bottom text: 0 when the table hides no line.
  int bottomPrefix() const;

 private:
  void listLines();
  int count() const { return static_cast<int>(shown_.size()); }
  bool moreBelow() const { return height_ + first_ - 3 < count(); }

  int table_;
  int height_;
  int first_;
  bool anyHidden_ = false;
  std::vector<int> shown_;
};

// The sheet's bottom line from its second column: the toggle of hidden lines (text `prefix`,
// 0 for none) and the caller's keys, less the keys at the end that do not fit the last row.
std::string sheetHelpLine(int prefix, std::string_view bottom);

// The screen height that a sheet of this many shown lines gets.
int sheetHeight(int shownLines);

// Fills the sheet and, with kSheetShow, shows it with record in the title; the key that ended
// the viewing, "" without kSheetShow.
base::Key VulTabelBlad(int table, std::int32_t record, std::string_view bottom, unsigned flags);

}  // namespace tolbrix::pickers
