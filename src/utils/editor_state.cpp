#include "utils/editor_state.h"

#include <algorithm>

namespace tolbrix::utils {

void EditorState::reload(int count) {
  count_ = std::max(count, 0);
  rows_ = std::min(kMostTextRows, count_);
  kept_.assign(static_cast<std::size_t>(count_), true);
  current_ = std::min(current_, count_);
  top_ = std::clamp(top_, 1, std::max(1, count_ - rows_ + 1));
  if (current_ > 0) top_ = std::clamp(top_, std::max(1, current_ - rows_ + 1), current_);
}

bool EditorState::allKept() const {
  return std::all_of(kept_.begin(), kept_.end(), [](bool kept) { return kept; });
}

int EditorState::keptCount() const {
  return static_cast<int>(std::count(kept_.begin(), kept_.end(), true));
}

Redraw EditorState::move(Move move) {
  const int bottom = top_ + rows_ - 1;
  switch (move) {
    case Move::Home:
      top_ = current_ = 1;
      return Redraw::All;
    case Move::End:
      top_ = count_ - rows_ + 1;
      current_ = count_;
      return Redraw::All;
    case Move::Down:
      if (onKeyHelp()) return Redraw::None;
      if (current_ == count_) {
        current_ = 0;
        return Redraw::None;
      }
      if (current_ < bottom) {
        ++current_;
        return Redraw::None;
      }
      ++top_;
      ++current_;
      return Redraw::ScrollUp;
    case Move::Up:
      if (onKeyHelp()) {
        current_ = bottom;
        return Redraw::None;
      }
      if (current_ > top_) {
        --current_;
        return Redraw::None;
      }
      if (top_ == 1) return Redraw::None;
      --top_;
      --current_;
      return Redraw::ScrollDown;
    case Move::PageDown:
      if (onKeyHelp()) return Redraw::None;
      if (top_ + 2 * rows_ - 1 <= count_) {
        top_ += rows_;
        current_ += rows_;
      } else {
        top_ = count_ - rows_ + 1;
        current_ = count_;
      }
      return Redraw::All;
    case Move::PageUp:
      if (onKeyHelp()) return Redraw::None;
      if (top_ - rows_ >= 1) {
        top_ -= rows_;
        current_ -= rows_;
      } else {
        top_ = current_ = 1;
      }
      return Redraw::All;
  }
  return Redraw::None;
}

void EditorState::followSwap(int step) {
  current_ = std::clamp(current_ + step, 1, count_);
  if (current_ < top_) top_ = current_;
  if (current_ > top_ + rows_ - 1) top_ = current_ - rows_ + 1;
}

}  // namespace tolbrix::utils
