// The list picker: a framed window of 18 rows over one of the submission's lists in key order,
// with the cursor and page keys, Home, End and a search as the user types.
#pragma once

#include <string>
#include <string_view>

#include "utils/list_files.h"

namespace tolbrix::utils {

inline constexpr int kPickerRows = 18;

// Which positions the rows show; logic apart from the screen.
class PickerWindow {
 public:
  explicit PickerWindow(int size) : size_(size) {}
  // The window around a position, nearer the ends when the list ends there.
  void placeAround(int position);
  void down();
  void up();
  void pageDown();
  void pageUp();
  int positionOfRow(int row) const;  // 0 for a row without a record
  int cursorRow() const { return cursor_; }
  int current() const { return positionOfRow(cursor_); }

 private:
  bool belowRemains() const { return top_ + kPickerRows <= size_; }
  bool aboveRemains() const { return top_ > 1; }
  int size_;
  int top_ = 1;  // the position on the first row; below 1 when the list begins further down
  int cursor_ = 1;
};

// The display line picked; "" after Esc, or at once for a missing or empty list.
std::string LijstKiezer(const LoadedList& list, std::string_view current);

}  // namespace tolbrix::utils
