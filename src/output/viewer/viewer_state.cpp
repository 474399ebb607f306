#include "output/viewer/viewer_state.h"

#include <algorithm>

namespace tolbrix::output {

namespace {
constexpr FilePosition kScreenWidth = 80;
constexpr FilePosition kEndScrollBack = 40;
constexpr std::string_view kPageBreak = "\f";
}  // namespace

ViewerState::ViewerState(ViewerFile& file, int height)
    : file_(file), height_(std::max(height, 3)), slots_(static_cast<std::size_t>(height_)) {}

int ViewerState::slotOf(int r) const {
  return ((r + topSlot_ - 1) % height_ + height_) % height_;
}

void ViewerState::readForwardInto(int r, FilePosition position) {
  ForwardLine line = file_.readForward(position);
  at(r).text = std::move(line.text);
  at(r + 1) = {line.next, line.endLength, {}};
}

bool ViewerState::readBackwardInto(int r) {
  const ViewerLine& below = at(r + 1);
  at(r) = file_.readBackward(below.start - below.endBefore - 1);
  return at(r).start > 0;
}

void ViewerState::moveHit(int rows) {
  if (hit_) hit_->row += rows;
}

void ViewerState::fill(FilePosition position, int r) {
  std::fill(slots_.begin(), slots_.end(), ViewerLine{});
  at(r).start = position;
  readForwardInto(r, position);
  for (int below = r + 1; below <= height_ - 2; ++below) readForwardInto(below, at(below).start);
  for (int k = r + 1; k >= 1; --k)
    if (!readBackwardInto(k - 1)) break;
  // Near the end the last text row holds the last line; near the start row 1 the first.
  while (at(height_ - 2).start > file_.size() && at(0).start > 0) {
    readBackwardInto(-1);
    topSlot_ = (topSlot_ - 1 + height_) % height_;
    moveHit(1);
  }
  while (at(1).start == 0 && lineAfterScreen()) {
    readForwardInto(height_ - 1, at(height_ - 1).start);
    topSlot_ = (topSlot_ + 1) % height_;
    moveHit(-1);
  }
  redrawAll_ = true;
}

bool ViewerState::lineAfterScreen() const {
  const FilePosition start = row(height_ - 1).start;
  return start >= 1 && start <= file_.size();
}

bool ViewerState::down() {
  if (!lineAfterScreen()) return false;
  const FilePosition next = row(2).start;
  topSlot_ = (topSlot_ + 1) % height_;
  fill(next, 1);
  return true;
}

bool ViewerState::up() {
  if (!lineBeforeScreen()) return false;
  const FilePosition previous = row(0).start;
  topSlot_ = (topSlot_ - 1 + height_) % height_;
  fill(previous, 1);
  return true;
}

bool ViewerState::pageDown() {
  if (!lineAfterScreen()) return false;
  fill(row(height_ - 2).start, 1);
  return true;
}

bool ViewerState::pageUp() {
  if (!lineBeforeScreen()) return false;
  fill(row(1).start, height_ - 2);
  return true;
}

bool ViewerState::toStart() {
  column_ = 1;
  if (row(1).start == 1) return false;
  fill(1, 1);
  return true;
}

bool ViewerState::toEnd() {
  column_ = 1;
  if (!lineAfterScreen()) return false;
  fill(file_.lastLineStart(), height_ - 2);
  return true;
}

void ViewerState::scrollToLongest() {
  FilePosition longest = 0;
  for (int r = 1; r <= textRows(); ++r) longest = std::max<FilePosition>(longest, row(r).text.size());
  if (longest + 1 < column_ || longest + 1 > column_ + kScreenWidth - 1) scrollTo(longest - kEndScrollBack);
}

void ViewerState::setHeight(int height) {
  const FilePosition top = std::max<FilePosition>(row(1).start, 1);
  height_ = std::max(height, 3);
  slots_.assign(static_cast<std::size_t>(height_), ViewerLine{});
  topSlot_ %= height_;
  fill(top, 1);
}

int ViewerState::topPercent() const {
  return sharePercent(row(1).start, file_.size());
}

int ViewerState::bottomPercent() const {
  return sharePercent(row(height_ - 1).start, file_.size());
}

void ViewerState::searchFromTop() {
  nextForward_ = nextBackward_ = row(1).start;
}

bool ViewerState::search(const std::string& upperText, SearchDirection direction,
                         const ViewerFile::SearchProgress& progress) {
  if (nextForward_ == 0) nextForward_ = row(1).start;
  if (nextBackward_ == 0)
    for (int r = height_ - 1; r >= 1 && nextBackward_ == 0; --r) nextBackward_ = row(r).start;
  const auto found = direction == SearchDirection::Forward
                         ? file_.searchForward(upperText, nextForward_, progress)
                         : file_.searchBackward(upperText, nextBackward_, progress);
  if (!found) return false;
  const FilePosition hit = *found;
  nextForward_ = hit + 1;
  nextBackward_ = hit - 1;
  const FilePosition lineStart = file_.readBackward(hit).start;
  const FilePosition column = hit + 1 - lineStart;
  const auto length = static_cast<FilePosition>(upperText.size());
  const FilePosition centred = length / 2 + column - kEndScrollBack;
  column_ = centred < 1 || length + column - 1 <= kScreenWidth ? 1 : centred;
  const bool pageBreak = upperText == kPageBreak;
  const int r = pageBreak ? 1 : std::max(1, textRows() / 2);
  hit_.reset();
  if (!pageBreak) hit_ = SearchHit{r, column, upperText.size()};
  fill(lineStart, r);
  return true;
}

std::optional<SearchHit> ViewerState::takeHit() {
  auto hit = hit_;
  hit_.reset();
  return hit;
}

}  // namespace tolbrix::output
