// Where the text editor window stands in its list: the lines shown, the current line (0 is the
// key-help line below the text rows) and which lines are kept. The window draws what this says.
#pragma once

#include <vector>

namespace tolbrix::utils {

inline constexpr int kMostTextRows = 15;

enum class Move { Home, End, Down, Up, PageDown, PageUp };

// How the text rows must change after a move.
enum class Redraw { None, Line, ScrollUp, ScrollDown, All };

class EditorState {
 public:
  explicit EditorState(int count = 0) { reload(count); }

  // A new count after a rewrite: every line kept, the cursor kept within the list.
  void reload(int count);

  Redraw move(Move move);
  void toggleKept() {
    kept_[static_cast<std::size_t>(current_ - 1)] = !kept_[static_cast<std::size_t>(current_ - 1)];
  }
  // The current line swaps with the next or previous one; the window follows.
  void followSwap(int step);

  int count() const { return count_; }
  int rows() const { return rows_; }
  int top() const { return top_; }
  int current() const { return current_; }
  bool onKeyHelp() const { return current_ == 0; }
  bool kept(int line) const { return kept_[static_cast<std::size_t>(line - 1)]; }
  bool allKept() const;
  int keptCount() const;
  bool linesBelow() const { return top_ + rows_ - 1 < count_; }

 private:
  int count_ = 0, rows_ = 0, top_ = 1, current_ = 0;
  std::vector<bool> kept_;
};

}  // namespace tolbrix::utils
