#include "records/memo/memo_text.h"

#include <algorithm>
#include <utility>

#include "base/text/line_split.h"

namespace tolbrix::records {

bool isTypeable(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code == 20 || code == 21 || (code >= 32 && code <= 254);
}

MemoText::MemoText(std::string_view text, int width, int height, bool lineMode)
    : width_(std::max(width, 1)), lineMode_(lineMode) {
  const std::size_t end = text.find(kMemoTextEnd);
  full_ = std::string(text.substr(0, std::min(end, kMostMemoCharacters - kMemoTextEnd.size())));
  full_ += kMemoTextEnd;
  restart(height);
}

void MemoText::restart(int height) {
  height_ = std::max(2, height - height % 2);
  half_ = height_ / 2;
  rows_.assign(static_cast<std::size_t>(height_ + 1), MemoRow{});
  checkpoints_.assign(1, 1);
  top_ = row_ = column_ = 1;
  restore_ = 1;
  insert_ = true;
  marking_ = false;
  redraw();
  findCursor(restore_);
}

// One line from a text position: up to a paragraph end, else broken after the last blank that
// fits, else cut at the width; the same breaks as the memo's other displays.
MemoRow MemoText::wrap(int start) const {
  MemoRow row;
  if (start <= 0 || start > static_cast<int>(full_.size())) return row;
  const base::TextPiece piece = base::TekstAfbreken(full_, start, width_, base::kSplitPlain);
  row.start = start;
  if (piece.last()) {
    row.last = true;
    row.length = static_cast<int>(full_.size() - kMemoTextEnd.size()) - start + 1;
    return row;
  }
  const bool paragraphEnd =
      piece.codes.size() >= 2 && piece.codes.substr(piece.codes.size() - 2) == kParagraphEnd;
  if (paragraphEnd) {
    row.separator = 2;
  } else {
    row.separator = full_[static_cast<std::size_t>(piece.next - 2)] == ' ' ? 1 : 0;
  }
  row.length = piece.next - start - row.separator;
  return row;
}

int MemoText::checkpoint(int line) const {
  const auto k = static_cast<std::size_t>((line - 1) / half_);
  return k < checkpoints_.size() ? checkpoints_[k] : 0;
}

// Wraps the window's lines from the checkpoint of the top line, noting where the next two half
// windows start; checkpoints further on are forgotten, since the text may have changed.
void MemoText::redraw() {
  while (top_ > 1 && checkpoint(top_) <= 0) top_ = std::max(1, top_ - half_);
  const auto k = static_cast<std::size_t>((top_ - 1) / half_);
  checkpoints_.resize(k + 1);
  int position = checkpoints_[k];
  for (int r = 1; r <= height_; ++r) {
    MemoRow& row = rows_[static_cast<std::size_t>(r)];
    row = wrap(position);
    if (row.start > 0 && row.last) lastLine_ = top_ + r - 1;
    position = row.start > 0 && !row.last ? row.next() : 0;
    if (r == half_ || r == height_) checkpoints_.push_back(position);
  }
  load();
}

void MemoText::load() {
  const MemoRow& row = rows_.at(static_cast<std::size_t>(std::clamp(row_, 1, height_)));
  if (row.start > 0) {
    line_ = full_.substr(static_cast<std::size_t>(row.start - 1), static_cast<std::size_t>(row.length));
    lineStart_ = row.start;
  } else {
    line_.clear();
    lineStart_ = static_cast<int>(full_.size()) - 1;
  }
  oldLength_ = lineLength();
  lineSeparator_ = row.separator;
  modified_ = false;
}

void MemoText::findCursor(int position) {
  while (top_ > 1 && checkpoint(top_) > position) scrollUp();
  while (checkpoint(top_ + height_) > 0 && checkpoint(top_ + height_) <= position) scrollDown();
  int r = 1;
  while (r < height_ && rows_[static_cast<std::size_t>(r + 1)].start > 0 &&
         rows_[static_cast<std::size_t>(r + 1)].start <= position)
    ++r;
  row_ = r;
  load();
  column_ = std::clamp(position - lineStart_ + 1, 1, lineLength() + 1);
}

void MemoText::scrollUp() {
  top_ = std::max(1, top_ - half_);
  redraw();
}

void MemoText::scrollDown() {
  top_ += half_;
  redraw();
}

bool MemoText::writeBack() {
  if (!modified_) return true;
  restore_ = cursorPosition();
  const int delta = lineLength() - oldLength_;
  if (!wouldFit(delta)) {
    refuse();
    full_failed_ = true;
    const MemoRow& above = rows_[static_cast<std::size_t>(std::max(1, row_ - 1))];
    restore_ = above.start > 0 ? above.start : lineStart_;
    modified_ = false;
    changed_ = true;
    return false;
  }
  full_.replace(static_cast<std::size_t>(lineStart_ - 1), static_cast<std::size_t>(oldLength_), line_);
  oldLength_ = lineLength();
  modified_ = false;
  changed_ = true;
  return true;
}

void MemoText::commit() {
  if (!modified_) return;
  writeBack();
  redraw();
  findCursor(restore_);
}

void MemoText::clamp() {
  if (lineNumber() > lastLine_) {
    row_ = std::max(1, lastLine_ - top_ + 1);
    load();
    column_ = lineLength() + 1;
  }
  column_ = std::clamp(column_, 1, lineLength() + 1);
}

// After every move the cursor stands on its line, at most just past its end (a move onto a
// shorter line keeps no column beyond it); while marking it goes back to the block's start when
// it moved before it.
void MemoText::follow() {
  clamp();
  if (!marking_) return;
  if (cursorPosition() < blockStart_) {
    top_ = blockTop_;
    row_ = blockLine_ - top_ + 1;
    column_ = blockColumn_;
    redraw();
  }
}

void MemoText::home() {
  commit();
  column_ = 1;
  follow();
}

void MemoText::end() {
  commit();
  column_ = lineLength() + 1;
  follow();
}

void MemoText::up() {
  commit();
  if (row_ > 1) {
    --row_;
    load();
  } else if (top_ > 1) {
    row_ = half_;
    pageUp();
    load();
  } else {
    column_ = 1;
  }
  follow();
}

void MemoText::pageUp() {
  writeBack();
  if (!marking_ || top_ - half_ >= blockTop_) {
    top_ -= half_;
    if (top_ < 1) top_ = row_ = column_ = 1;
  }
  redraw();
  follow();
}

void MemoText::down() {
  if (row_ < height_) {
    commit();
    ++row_;
  } else {
    writeBack();
    row_ = half_ + 1;
    pageDown();
  }
  load();
  clamp();
  follow();
}

void MemoText::pageDown() {
  commit();
  if (top_ + half_ <= lastLine_ && checkpoint(top_ + half_) > 0) {
    top_ += half_;
    redraw();
    clamp();
  } else {
    row_ = std::max(1, lastLine_ - top_ + 1);
    redraw();
    clamp();
    column_ = lineLength() + 1;
  }
  follow();
}

void MemoText::left() {
  commit();
  if (column_ > 1) {
    --column_;
  } else if (!onFirstLine()) {
    up();
    end();
  }
  follow();
}

void MemoText::right() {
  commit();
  if (column_ < lineLength() + 1) {
    ++column_;
  } else if (!onLastLine()) {
    down();
    home();
  }
  follow();
}

// The last blank at or before column - 2, or the last comma at or before column - 3: the start
// of the word before the cursor.
void MemoText::wordLeft() {
  commit();
  auto lastAtOrBefore = [&](char c, int column) {
    for (int i = std::min(column, lineLength()); i >= 1; --i)
      if (line_[static_cast<std::size_t>(i - 1)] == c) return i;
    return 0;
  };
  const int p = std::max(lastAtOrBefore(' ', column_ - 2), lastAtOrBefore(',', column_ - 3));
  if (p > 0) {
    column_ = p + 1;
  } else if (column_ > 1) {
    column_ = 1;
  } else if (!onFirstLine()) {
    up();
    end();
    wordLeft();
    return;
  }
  follow();
}

void MemoText::wordRight() {
  commit();
  auto firstAtOrAfter = [&](char c) {
    for (int i = column_; i <= lineLength(); ++i)
      if (line_[static_cast<std::size_t>(i - 1)] == c) return i;
    return 0;
  };
  const int blank = firstAtOrAfter(' ');
  const int comma = firstAtOrAfter(',');
  const int p = comma > 0 && (blank == 0 || comma < blank - 1) ? comma : blank;
  if (p > 0) {
    column_ = p + 1;
  } else if (!onLastLine()) {
    down();
    home();
  }
  follow();
}

void MemoText::type(std::string_view characters) {
  if (marking_ || characters.empty()) return;
  const auto at = static_cast<std::size_t>(column_ - 1);
  const std::size_t kept =
      insert_ ? 0 : std::min(characters.size(), line_.size() - std::min(at, line_.size()));
  const std::size_t fits = kept + room();
  if (characters.size() > fits) {
    leftOut_ += characters.size() - fits;
    characters = characters.substr(0, fits);
    if (characters.empty()) return;
  }
  modified_ = true;
  if (insert_ || column_ > lineLength()) {
    line_.insert(at, characters);
  } else if (column_ + static_cast<int>(characters.size()) > lineLength()) {
    line_.resize(at);
    line_ += characters;
  } else {
    line_.replace(at, characters.size(), characters);
  }
  column_ += static_cast<int>(characters.size());
  if (column_ > width_ + 1) {
    lastLine_ = kUnknownLastLine;
    writeBack();
    redraw();
    findCursor(restore_);
  }
}

void MemoText::deleteCharacter() {
  if (marking_) return;
  if (column_ <= lineLength()) {
    line_.erase(static_cast<std::size_t>(column_ - 1), 1);
    modified_ = true;
    return;
  }
  if (onLastLine()) {
    refuse();
    return;
  }
  // The next line joins this one: what separated them goes.
  if (lineSeparator_ == 2) lastLine_ = kUnknownLastLine;
  oldLength_ += std::max(lineSeparator_, 1);
  modified_ = true;
  writeBack();
  redraw();
  findCursor(restore_);
}

void MemoText::backspace() {
  if (marking_) return;
  if (column_ > 1) {
    --column_;
    deleteCharacter();
  } else if (!onFirstLine()) {
    left();
    // A line cut without a blank joins by losing the character before the cursor, as
    // Backspace promises, not the first one of the line that follows.
    if (lineSeparator_ == 0 && column_ > 1) --column_;
    deleteCharacter();
  }
}

void MemoText::enter() {
  if (marking_) return;
  if (lineMode_) {
    if (onLastLine()) {
      end();
    } else {
      column_ = 1;
      down();
    }
    return;
  }
  if (!insert_ && onLastLine()) end();
  if ((insert_ || onLastLine()) && room() < kParagraphEnd.size()) {
    ++leftOut_;
    return;
  }
  if (insert_ || onLastLine()) {
    line_.insert(static_cast<std::size_t>(column_ - 1), kParagraphEnd);
    modified_ = true;
    if (lastLine_ != kUnknownLastLine) ++lastLine_;
    writeBack();
    redraw();
    findCursor(restore_);
  }
  column_ = 1;
  down();
}

void MemoText::deleteToLineEnd() {
  if (marking_) return;
  line_.resize(static_cast<std::size_t>(column_ - 1));
  modified_ = true;
  writeBack();
  redraw();
  findCursor(restore_);
}

void MemoText::typeData(std::string_view data) {
  std::string run;
  auto typeRun = [&] {
    if (!run.empty()) type(run);
    run.clear();
  };
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (isTypeable(c)) {
      run += c;
      continue;
    }
    typeRun();
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
      enter();
    } else if (c == '\t') {
      type(" ");
    }
    if (full_failed_) return;
  }
  typeRun();
}

int MemoText::takeRefusals() {
  return std::exchange(refusals_, 0);
}

std::size_t MemoText::takeLeftOut() {
  return std::exchange(leftOut_, 0);
}

bool MemoText::takeFull() {
  return std::exchange(full_failed_, false);
}

void MemoText::startBlock() {
  commit();
  marking_ = true;
  blockStart_ = cursorPosition();
  blockLine_ = lineNumber();
  blockColumn_ = column_;
  blockTop_ = top_;
  restore_ = blockStart_;
}

void MemoText::stopBlock() {
  restore_ = cursorPosition();
  marking_ = false;
  blockStart_ = blockLine_ = blockColumn_ = blockTop_ = 0;
  redraw();
  findCursor(restore_);
}

std::string MemoText::copyBlock() {
  const int length = std::max(0, cursorPosition() - blockStart_);
  std::string block =
      full_.substr(static_cast<std::size_t>(blockStart_ - 1), static_cast<std::size_t>(length));
  stopBlock();
  return block;
}

std::string MemoText::cutBlock() {
  const int start = blockStart_;
  std::string block = copyBlock();
  if (!block.empty()) {
    changed_ = true;
    full_.erase(static_cast<std::size_t>(start - 1), block.size());
    lastLine_ = kUnknownLastLine;
    redraw();
    findCursor(start);
  }
  return block;
}

std::optional<ColumnSpan> MemoText::blockColumns(int r) const {
  if (!marking_ || r < 1 || r > height_) return std::nullopt;
  const MemoRow& shown = rows_[static_cast<std::size_t>(r)];
  const int line = top_ + r - 1;
  if (shown.start <= 0 || line < blockLine_ || line > lineNumber()) return std::nullopt;
  const int n = r == row_ ? lineLength() : shown.length;
  const int from = line == blockLine_ ? blockColumn_ : 1;
  const int to = line == lineNumber() ? column_ - 1 : n + 1;
  if (to < from) return std::nullopt;
  return ColumnSpan{from, to};
}

std::string MemoText::rowText(int r) const {
  const MemoRow& shown = rows_.at(static_cast<std::size_t>(r));
  if (shown.start <= 0) return {};
  std::string text = r == row_ ? line_
                               : full_.substr(static_cast<std::size_t>(shown.start - 1),
                                              static_cast<std::size_t>(shown.length));
  if (shown.last)
    text += kEndMarker;
  else if (shown.separator == 2)
    text += kParagraphMarker;
  return text;
}

}  // namespace tolbrix::records
