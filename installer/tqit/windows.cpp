#include "installer/tqit/windows.h"

#include <algorithm>

namespace tolbrix::tqit {

namespace {

// Code page 437: corners, lines and sides, double for the focused window.
struct Frame {
  std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
constexpr Frame kActiveFrame{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
constexpr Frame kInactiveFrame{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};

}  // namespace

MemorySurface::MemorySurface(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      characters_(static_cast<std::size_t>(rows * columns), ' '),
      attributes_(static_cast<std::size_t>(rows * columns), 0x07) {}

bool MemorySurface::inside(int row, int column) const {
  return row >= 1 && row <= rows_ && column >= 1 && column <= columns_;
}

void MemorySurface::put(int row, int column, std::uint8_t character, std::uint8_t attribute) {
  if (!inside(row, column)) return;
  const auto at = static_cast<std::size_t>((row - 1) * columns_ + column - 1);
  characters_[at] = character;
  attributes_[at] = attribute;
}

std::uint8_t MemorySurface::characterAt(int row, int column) const {
  return inside(row, column) ? characters_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)] : ' ';
}

std::uint8_t MemorySurface::attributeAt(int row, int column) const {
  return inside(row, column) ? attributes_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)] : 0;
}

void MemorySurface::setCursor(int, int) {}

std::string MemorySurface::row(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) text += static_cast<char>(characterAt(row, column));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string MemorySurface::text() const {
  std::string all;
  for (int r = 1; r <= rows_; ++r) all += row(r) + "\n";
  return all;
}

Scroller::Scroller(Surface& surface, Area area) : surface_(surface), area_(area) {}

void Scroller::setColors(std::uint8_t background, std::uint8_t text) {
  background_ = background;
  text_ = text;
}

void Scroller::setFramed(bool on) {
  framed_ = on && area_.right - area_.left >= 2 && area_.bottom - area_.top >= 2;
  while (lines_.size() > static_cast<std::size_t>(innerHeight())) lines_.pop_front();
}

int Scroller::innerWidth() const {
  return area_.right - area_.left + 1 - (framed_ ? 2 : 0) - (wide_ ? 2 : 0);
}
int Scroller::innerHeight() const {
  return area_.bottom - area_.top + 1 - (framed_ ? 2 : 0);
}

Area Scroller::inner() const {
  const int side = (framed_ ? 1 : 0) + (wide_ ? 1 : 0);
  const int edge = framed_ ? 1 : 0;
  return {area_.left + side, area_.top + edge, area_.right - side, area_.bottom - edge};
}

void Scroller::clear() {
  for (int row = area_.top; row <= area_.bottom; ++row)
    for (int column = area_.left; column <= area_.right; ++column)
      surface_.put(row, column, ' ', attribute());
  row_ = column_ = 1;
  lines_.clear();
  lineOpen_ = false;
}

void Scroller::drawFrame() {
  if (!framed_) return;
  const Frame& f = active_ ? kActiveFrame : kInactiveFrame;
  for (int column = area_.left + 1; column < area_.right; ++column) {
    surface_.put(area_.top, column, f.horizontal, attribute());
    surface_.put(area_.bottom, column, f.horizontal, attribute());
  }
  for (int row = area_.top + 1; row < area_.bottom; ++row) {
    surface_.put(row, area_.left, f.vertical, attribute());
    surface_.put(row, area_.right, f.vertical, attribute());
  }
  surface_.put(area_.top, area_.left, f.topLeft, attribute());
  surface_.put(area_.top, area_.right, f.topRight, attribute());
  surface_.put(area_.bottom, area_.left, f.bottomLeft, attribute());
  surface_.put(area_.bottom, area_.right, f.bottomRight, attribute());
}

void Scroller::setPause(std::string prompt, std::function<void()> pause) {
  pausePrompt_ = std::move(prompt);
  pause_ = std::move(pause);
  unreadLines_ = 0;
  pausePending_ = false;
}

void Scroller::markRead() {
  unreadLines_ = 0;
  pausePending_ = false;
}

void Scroller::newLine() {
  column_ = 1;
  if (row_ < innerHeight()) {
    ++row_;
  } else {
    const Area in = inner();
    for (int row = in.top; row < in.bottom; ++row)
      for (int column = in.left; column <= in.right; ++column)
        surface_.put(row, column, surface_.characterAt(row + 1, column), attribute());
    for (int column = in.left; column <= in.right; ++column)
      surface_.put(in.bottom, column, ' ', attribute());
  }
  if (!pause_ || !writing_) return;
  ++unreadLines_;
  pausePending_ = row_ == innerHeight() && unreadLines_ >= innerHeight() - 1;
}

void Scroller::pauseForReader() {
  pausePending_ = false;
  unreadLines_ = 0;
  const Area in = inner();
  const int row = screenRow();
  const std::string shown = pausePrompt_.substr(0, static_cast<std::size_t>(innerWidth()));
  for (std::size_t i = 0; i < shown.size(); ++i)
    surface_.put(row, in.left + static_cast<int>(i), static_cast<std::uint8_t>(shown[i]), attribute());
  surface_.setCursor(row, in.left + static_cast<int>(shown.size()));
  pause_();
  for (int column = in.left; column <= in.right; ++column) surface_.put(row, column, ' ', attribute());
}

void Scroller::put(char c) {
  if (c == '\n') {
    newLine();
    return;
  }
  if (c == '\r') return;
  if (column_ > innerWidth()) newLine();
  surface_.put(screenRow(), screenColumn(), static_cast<std::uint8_t>(c), attribute());
  ++column_;
}

void Scroller::writeText(std::string_view text) {
  if (active_) {
    writing_ = true;
    for (const char c : text) {
      if (pausePending_) pauseForReader();
      put(c);
    }
    writing_ = false;
    surface_.setCursor(screenRow(), screenColumn());
  }
  const bool ended = !text.empty() && text.back() == '\n';
  const std::string_view kept = ended ? text.substr(0, text.size() - 1) : text;
  if (lineOpen_ && !lines_.empty()) {
    lines_.back() += kept;
  } else {
    lines_.emplace_back(kept);
    if (lines_.size() >
        std::min<std::size_t>(kSavedLines, static_cast<std::size_t>(std::max(1, innerHeight()))))
      lines_.pop_front();
  }
  lineOpen_ = !ended;
}

void Scroller::redraw() {
  const auto saved = lines_;
  const bool open = lineOpen_;
  const bool wasActive = active_;
  active_ = true;
  clear();
  active_ = wasActive;
  drawFrame();
  active_ = true;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    for (const char c : saved[i]) put(c);
    if (i + 1 < saved.size() || !open) put('\n');
  }
  active_ = wasActive;
  lines_ = saved;
  lineOpen_ = open;
  if (active_) surface_.setCursor(screenRow(), screenColumn());
}

void Scroller::activate() {
  if (active_) return;
  active_ = true;
  drawFrame();
  surface_.setCursor(screenRow(), screenColumn());
}

void Scroller::deactivate() {
  if (!active_) return;
  active_ = false;
  drawFrame();
}

void Scroller::clearBottomRow() {
  for (int column = area_.left; column <= area_.right; ++column)
    surface_.put(area_.bottom, column, ' ', attribute());
  surface_.setCursor(std::max(area_.top, area_.bottom - 1), area_.left);
}

Desktop::Desktop(Surface& surface) : self_(surface, {1, 1, surface.columns(), surface.rows()}) {
  self_.activate();
}

void Desktop::add(Scroller& window) {
  focused().deactivate();
  windows_.push_back(&window);
  window.activate();
}

void Desktop::remove(Scroller& window) {
  const auto found = std::find(windows_.begin(), windows_.end(), &window);
  if (found == windows_.end()) return;
  const bool hadFocus = &focused() == &window;
  windows_.erase(found);
  if (hadFocus) {
    window.deactivate();
    focused().activate();
  }
  redraw();
}

void Desktop::toFront(Scroller& window) {
  if (&window == &self_ || &focused() == &window) return;
  const auto found = std::find(windows_.begin(), windows_.end(), &window);
  if (found == windows_.end()) return;
  focused().deactivate();
  windows_.erase(found);
  windows_.push_back(&window);
  window.activate();
  redraw();
}

void Desktop::redraw() {
  self_.redraw();
  for (Scroller* window : windows_) window->redraw();
}

void Desktop::bringToFront(int window) {
  if (window >= 0 && static_cast<std::size_t>(window) < layout_.size())
    toFront(*layout_[static_cast<std::size_t>(window)]);
}

int windowRowBelowCursor(Desktop& desktop, int screenRows, int rows) {
  const int below = desktop.focused().screenRow() + 1;
  return below < screenRows - rows + 1 ? below : 0;
}

std::string centred(std::string_view text, int width) {
  const int spare = width - static_cast<int>(text.size());
  return spare > 1 ? std::string(static_cast<std::size_t>(spare / 2), ' ') + std::string(text)
                   : std::string(text);
}

}  // namespace tolbrix::tqit
