// KeuzeLijst: choosing one line of a list in a fixed window that scrolls when the list is longer
// than the window. The caller draws the frame; the list draws only its lines, keeping the
// current line on the window's middle row except near the ends. A line may mark its hotkey
// letter with character 219.
#pragma once

#include <string>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::backup {

// The list's state apart from the screen. Items count from 1.
class ChoiceList {
 public:
  // start: the item to begin on; 0 is 1, and a number beyond the list or on an empty item the last.
  ChoiceList(std::vector<std::string> items, int rows, int start);

  enum class Outcome { Going, Chosen, Left };
  // One key (a character key upper-cased by the caller).
  Outcome press(const base::Key& key);
  // Moves the window so that the current item is in view; the rows it moved, negative upwards
  // (the first visible item earlier), positive downwards.
  int keepInView();

  int count() const { return count_; }
  int rows() const { return rows_; }
  int top() const { return top_; }
  int current() const { return current_; }
  bool redrawPending() const { return redraw_; }
  void redrawn() { redraw_ = false; }
  // The item's text without its marker, and the column (from 0) of its hotkey letter or -1.
  std::string shown(int item) const;
  int hotkeyColumn(int item) const;

 private:
  bool usable(int item) const;
  int previousUsable(int from) const;
  int nextUsable(int from) const;
  void pageUp();
  void pageDown();

  std::vector<std::string> items_;
  int count_ = 0;
  int rows_ = 1;
  int top_ = 1;
  int current_ = 1;
  bool redraw_ = true;
  std::string hotkeys_;  // per item its upper-cased hotkey letter, Esc for none
};

// Shows the list at the window's top row and left column, each line fieldWidth wide and the bar
// barWidth wide; the chosen item, and Enter or Esc in key. An empty list returns at once with
// the key unchanged and index 1.
int KeuzeLijst(int top, int left, const std::vector<std::string>& items, int rows, int fieldWidth,
               int barWidth, base::Key& key, int index);

}  // namespace tolbrix::backup
