#include "backup/restore/choice_list.h"

#include <algorithm>
#include <cstdlib>

#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"

namespace tolbrix::backup {
namespace {

constexpr char kNoHotkey = base::kEsc;
namespace scan = base::scan;

}  // namespace

ChoiceList::ChoiceList(std::vector<std::string> items, int rows, int start)
    : items_(std::move(items)), rows_(std::max(rows, 1)) {
  while (!items_.empty() && items_.back().empty()) items_.pop_back();
  count_ = static_cast<int>(items_.size());
  for (const std::string& item : items_) {
    const auto marker = item.find(base::kHotkeyMarker);
    hotkeys_ += marker == std::string::npos || marker + 1 == item.size() ? kNoHotkey
                                                                         : base::capitalOf(item[marker + 1]);
  }
  current_ = start < 1 ? 1 : start;
  if (current_ > count_ || !usable(current_)) current_ = count_;
}

bool ChoiceList::usable(int item) const {
  return item >= 1 && item <= count_ && !items_[static_cast<std::size_t>(item - 1)].empty();
}

int ChoiceList::previousUsable(int from) const {
  for (int item = from - 1; item >= 1; --item)
    if (usable(item)) return item;
  return from;
}

int ChoiceList::nextUsable(int from) const {
  for (int item = from + 1; item <= count_; ++item)
    if (usable(item)) return item;
  return from;
}

void ChoiceList::pageUp() {
  const int start = current_;
  for (int step = 0; step < rows_ && current_ > start - rows_; ++step) {
    const int previous = previousUsable(current_);
    if (previous == current_) break;
    current_ = previous;
  }
}

void ChoiceList::pageDown() {
  const int start = current_;
  for (int step = 0; step < rows_ && current_ < start + rows_; ++step) {
    const int next = nextUsable(current_);
    if (next == current_) break;
    current_ = next;
  }
}

ChoiceList::Outcome ChoiceList::press(const base::Key& key) {
  if (base::isChar(key, base::kEnter)) return Outcome::Chosen;
  if (base::isChar(key, base::kEsc)) return Outcome::Left;
  if (base::isCharacter(key)) {
    const auto found = hotkeys_.find(key[0]);
    if (found == std::string::npos) return Outcome::Going;
    current_ = static_cast<int>(found) + 1;
    return Outcome::Chosen;
  }
  switch (base::scanOf(key)) {
    case scan::kUp:
    case scan::kCtrlUp:
      current_ = previousUsable(current_);
      break;
    case scan::kDown:
    case scan::kCtrlDown:
      current_ = nextUsable(current_);
      break;
    case scan::kHome:
      current_ = usable(1) ? 1 : nextUsable(1);
      top_ = 1;
      redraw_ = true;
      break;
    case scan::kEnd:
      current_ = count_;
      top_ = std::max(count_ - rows_ + 1, 1);
      redraw_ = true;
      break;
    case scan::kPageUp:
      pageUp();
      break;
    case scan::kPageDown:
      pageDown();
      break;
    default:
      break;
  }
  return Outcome::Going;
}

int ChoiceList::keepInView() {
  const int middle = rows_ / 2 + 1;
  int moved = 0;
  while (current_ - top_ + 1 < middle && top_ > 1) --top_, --moved;
  while (current_ - top_ + 1 > middle && top_ + rows_ - 1 < count_) ++top_, ++moved;
  return moved;
}

std::string ChoiceList::shown(int item) const {
  if (item < 1 || item > count_) return {};
  return base::withoutMarkers(items_[static_cast<std::size_t>(item - 1)]);
}

int ChoiceList::hotkeyColumn(int item) const {
  if (item < 1 || item > count_ || hotkeys_[static_cast<std::size_t>(item - 1)] == kNoHotkey) return -1;
  return static_cast<int>(items_[static_cast<std::size_t>(item - 1)].find(base::kHotkeyMarker));
}

namespace {

class ChoiceListScreen {
 public:
  ChoiceListScreen(const ChoiceList& list, int top, int left, int fieldWidth, int barWidth)
      : list_(list), top_(top), left_(left), field_(fieldWidth), bar_(barWidth) {}

  void line(int item, bool bar) const {
    const int row = top_ + item - list_.top();
    std::string text = list_.shown(item);
    text.resize(static_cast<std::size_t>(bar ? bar_ : field_), ' ');
    base::Kleur(0, bar ? base::Shade::Inverse : base::Shade::Normal);
    base::PrintAt(row, left_, text);
    const int hotkey = bar ? -1 : list_.hotkeyColumn(item);
    if (hotkey >= 0 && hotkey < field_) {
      base::Kleur(0, base::Shade::Hotkey);
      base::PrintAt(row, left_ + hotkey, text.substr(static_cast<std::size_t>(hotkey), 1));
    }
    base::normalColour();
  }

  void all() const {
    for (int item = list_.top(); item < list_.top() + list_.rows(); ++item) line(item, false);
  }

  // Moves the window's contents by the rows the list scrolled and draws the lines that came free.
  void scrolled(int moved) const {
    if (moved == 0) return;
    const int bottom = top_ + list_.rows() - 1, right = left_ + field_ - 1;
    const int steps = std::min(std::abs(moved), list_.rows());
    if (moved < 0) {
      base::SchermSchuifOmlaag(top_, left_, bottom, right, steps);
      for (int item = list_.top(); item < list_.top() + steps; ++item) line(item, false);
    } else {
      base::SchermSchuifOmhoog(top_, left_, bottom, right, steps);
      for (int item = list_.top() + list_.rows() - steps; item < list_.top() + list_.rows(); ++item)
        line(item, false);
    }
  }

 private:
  const ChoiceList& list_;
  int top_, left_, field_, bar_;
};

}  // namespace

int KeuzeLijst(int top, int left, const std::vector<std::string>& items, int rows, int fieldWidth,
               int barWidth, base::Key& key, int index) {
  ChoiceList list(items, rows, index);
  if (list.count() == 0) return 1;
  const int cursorRow = base::terminal().cursorRow(), cursorColumn = base::terminal().cursorColumn();
  const ChoiceListScreen screen(list, top, left, fieldWidth, barWidth);
  bool drawn = false;
  for (;;) {
    const int moved = list.keepInView();
    if (drawn && !list.redrawPending()) screen.scrolled(moved);
    if (list.redrawPending()) {
      screen.all();
      list.redrawn();
    }
    drawn = true;
    screen.line(list.current(), true);
    base::Key pressed = base::ToetsLees();
    screen.line(list.current(), false);
    if (pressed.size() == 1) pressed = base::charKey(base::capitalOf(pressed[0]));
    const ChoiceList::Outcome outcome = list.press(pressed);
    if (outcome == ChoiceList::Outcome::Going) continue;
    key = base::charKey(outcome == ChoiceList::Outcome::Chosen ? base::kEnter : base::kEsc);
    base::Positie(cursorRow, cursorColumn);
    return list.current();
  }
}

}  // namespace tolbrix::backup
