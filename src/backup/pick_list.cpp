#include "backup/pick_list.h"

#include <algorithm>
#include <cctype>

#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "texts/tqbackup.h"
#include "texts/tqrun.h"

namespace tolbrix::backup {
namespace {

namespace scan = base::scan;

constexpr char kArrowUp = 24, kArrowDown = 25;
constexpr char kSeparatorLeft = static_cast<char>(199), kSeparatorLine = static_cast<char>(196),
               kSeparatorRight = static_cast<char>(182);

void markAll(PickListState& state, bool taken) {
  std::fill(state.marks.begin(), state.marks.end(), taken);
  state.redraw = true;
}

void setMark(PickListState& state, bool taken) {
  if (!state.onButton()) state.marks[static_cast<std::size_t>(state.entry() - 1)] = taken;
}

void toggle(PickListState& state) {
  if (!state.onButton()) setMark(state, !state.marks[static_cast<std::size_t>(state.entry() - 1)]);
}

void down(PickListState& state) {
  if (state.first + std::min(state.row, state.visible) - 1 >= state.count) {
    state.row = state.visible + 1;
  } else if (state.row < state.visible) {
    ++state.row;
  } else {
    ++state.first;
    state.redraw = true;
  }
}

void up(PickListState& state) {
  if (state.onButton()) {
    state.row = state.visible;
  } else if (state.row > 1) {
    --state.row;
  } else if (state.first > 1) {
    --state.first;
    state.redraw = true;
  }
}

void pageDown(PickListState& state) {
  if (state.first + 2 * state.visible - 1 <= state.count) {
    state.first += state.visible;
  } else {
    state.first = state.count - state.visible + 1;
    state.row = state.visible;
  }
  state.redraw = true;
}

void pageUp(PickListState& state) {
  if (state.first - state.visible >= 1) {
    state.first -= state.visible;
  } else {
    state.first = 1;
    state.row = 1;
  }
  state.redraw = true;
}

// The caption of the button and its hotkey: the letter after the marker.
struct Button {
  std::string caption;
  char hotkey = 0;
  int hotkeyAt = -1;
};
Button button() {
  const std::string text = " " + base::ProgTekst(txt::kPickListAccept) + " ";
  Button made;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == base::kHotkeyMarker && made.hotkey == 0 && i + 1 < text.size()) {
      made.hotkey = base::UPCASE(text.substr(i + 1, 1))[0];
      made.hotkeyAt = static_cast<int>(made.caption.size());
      continue;
    }
    made.caption += text[i];
  }
  return made;
}

class PickListScreen {
 public:
  PickListScreen(const std::vector<std::string>& entries, PickListState& state)
      : entries_(entries), state_(state), button_(button()) {
    for (const auto& entry : entries) longest_ = std::max(longest_, static_cast<int>(entry.size()));
    no_ = base::ProgTekst(txt::kNo);
    yes_ = base::ProgTekst(txt::kYes);
    const std::string title = base::ProgTekst(txt::kPickListTitle);
    width_ = static_cast<int>(no_.size() + yes_.size()) + longest_ + 12;
    if (!title.empty() && width_ < static_cast<int>(title.size()) + 6)
      width_ = static_cast<int>(title.size()) + 6;
    top_ = 11 - state_.visible / 2;
    left_ = 40 - width_ / 2;
    base::Kleur(base::kPairMessage);
    base::VensterTeken(top_, left_, top_ + state_.visible + 4, left_ + width_ - 1, base::kFrameDouble, title,
                       base::kTitleInverse | base::kTitlePadded);
    base::PrintAt(top_ + state_.visible + 2, left_,
                  std::string(1, kSeparatorLeft) +
                      std::string(static_cast<std::size_t>(width_ - 2), kSeparatorLine) +
                      std::string(1, kSeparatorRight));
    base::Kleur(base::kPairScreen);
    base::PrintAt(25, 2, "");
    base::TekstSneltoets(base::ProgTekst(txt::kPickListHelp));
    const int row = base::terminal().cursorRow(), column = base::terminal().cursorColumn();
    if (row == 25 && column <= base::kScreenColumns)
      base::Print(std::string(static_cast<std::size_t>(base::kScreenColumns - column + 1), ' '));
    base::Kleur(base::kPairMessage);
  }

  void draw() {
    if (state_.redraw) {
      for (int row = 1; row <= state_.visible; ++row) drawRow(row, false);
      base::PrintAt(top_ + 2, left_ + 1, std::string(1, state_.first > 1 ? kArrowUp : ' '));
      base::PrintAt(top_ + state_.visible + 1, left_ + 1,
                    std::string(1, state_.first + state_.visible - 1 < state_.count ? kArrowDown : ' '));
      state_.redraw = false;
    }
  }
  void showCursor(bool on) {
    if (state_.onButton())
      drawButton(on);
    else
      drawRow(state_.row, on);
  }
  char hotkey() const { return button_.hotkey; }

 private:
  void drawRow(int row, bool cursor) {
    const int entry = state_.first + row - 1;
    const std::string& text = entries_[static_cast<std::size_t>(entry - 1)];
    base::Kleur(0, cursor ? base::Shade::Inverse : base::Shade::Normal);
    std::string line = " " + text;
    line.resize(static_cast<std::size_t>(longest_ + 1), ' ');
    base::PrintAt(top_ + row + 1, left_ + 2, line + ":");
    base::normalColour();
    const bool taken = state_.marks[static_cast<std::size_t>(entry - 1)];
    const std::string noCell = " " + no_ + " ", yesCell = " " + yes_ + " ";
    base::Print(" " + (taken ? std::string(noCell.size(), ' ') : noCell) +
                (taken ? yesCell : std::string(yesCell.size(), ' ')));
  }
  void drawButton(bool cursor) {
    const int row = top_ + state_.visible + 3;
    const int column = 40 - static_cast<int>(button_.caption.size()) / 2;
    base::Kleur(0, cursor ? base::Shade::Inverse : base::Shade::Normal);
    base::PrintAt(row, column, button_.caption);
    if (!cursor && button_.hotkeyAt >= 0) {
      base::Kleur(0, base::Shade::Hotkey);
      base::PrintAt(row, column + button_.hotkeyAt,
                    button_.caption.substr(static_cast<std::size_t>(button_.hotkeyAt), 1));
    }
    base::normalColour();
  }

  const std::vector<std::string>& entries_;
  PickListState& state_;
  Button button_;
  std::string no_, yes_;
  int longest_ = 0, width_ = 0, top_ = 0, left_ = 0;
};

// The language's yes or no letter, typed in either case.
bool isLetter(const base::Key& key, char letter) {
  return key.size() == 1 && std::toupper(static_cast<unsigned char>(key[0])) == letter;
}

}  // namespace

PickListState::PickListState(int entries, std::vector<bool> initial)
    : count(entries),
      visible(std::min(entries, kMostVisibleRows)),
      row(visible + 1),
      marks(std::move(initial)) {
  marks.resize(static_cast<std::size_t>(count), false);
}

void pickListKey(PickListState& state, const base::Key& key, char hotkey) {
  if (key == base::charKey(base::kEsc)) {
    markAll(state, false);
    state.done = true;
  } else if (key == base::charKey(base::kEnter)) {
    if (state.onButton())
      state.done = true;
    else
      toggle(state);
  } else if (key == " ") {
    toggle(state);
  } else if (hotkey != 0 && key.size() == 1 && key[0] == hotkey) {
    state.done = true;
  } else if (isLetter(key, base::yesLetter()) || base::isExtended(key, scan::kRight)) {
    setMark(state, true);
  } else if (isLetter(key, base::noLetter()) || base::isExtended(key, scan::kLeft)) {
    setMark(state, false);
  } else if (base::isExtended(key, scan::kDown)) {
    down(state);
  } else if (base::isExtended(key, scan::kUp)) {
    up(state);
  } else if (base::isExtended(key, scan::kPageDown)) {
    pageDown(state);
  } else if (base::isExtended(key, scan::kPageUp)) {
    pageUp(state);
  } else if (base::isExtended(key, scan::kHome) || base::isExtended(key, scan::kCtrlUp)) {
    state.first = 1;
    state.row = 1;
    state.redraw = true;
  } else if (base::isExtended(key, scan::kEnd) || base::isExtended(key, scan::kCtrlDown)) {
    state.row = state.visible + 1;
  } else if (base::isExtended(key, scan::kCtrlLeft) || base::isExtended(key, scan::kCtrlDelete)) {
    markAll(state, false);
  } else if (base::isExtended(key, scan::kCtrlRight) || base::isExtended(key, scan::kCtrlInsert)) {
    markAll(state, true);
  }
}

void BestandenKiezen(const std::vector<std::string>& entries, std::vector<bool>& marks) {
  if (entries.empty()) return;
  const base::ScreenGuard saved(1, 1, 25, base::kScreenColumns);
  const base::ColourGuard colour;
  PickListState state(static_cast<int>(entries.size()), marks);
  PickListScreen screen(entries, state);
  while (!state.done) {
    screen.draw();
    screen.showCursor(true);
    base::Key key = base::ToetsLees();
    screen.showCursor(false);
    if (key.size() == 1) key = base::UPCASE(key);
    pickListKey(state, key, screen.hotkey());
  }
  marks = state.marks;
}

}  // namespace tolbrix::backup
