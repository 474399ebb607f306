#include "utils/list_picker.h"

#include <algorithm>

#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"

namespace tolbrix::utils {
namespace {

constexpr int kFrameTop = 4, kFrameBottom = 23, kFirstRow = 5, kMiddleRow = 9;
constexpr char kAfterEveryKey = '\xFE';

struct Geometry {
  int left, right;
};

Geometry geometryOf(const LoadedList& list) {
  const int fields = static_cast<int>(list.header.fieldLengths.size());
  const int length = static_cast<int>(list.header.recordLength);
  const int left = 40 - (fields + length + 4) / 2;
  return {left, left + length + fields + 3};
}

class Picker {
 public:
  explicit Picker(const LoadedList& list) : list_(list), window_(list.size()), geometry_(geometryOf(list)) {}

  std::string run(std::string_view current) {
    window_.placeAround(LijstRecordZoek(list_, current, static_cast<int>(current.size()), true).position);
    const base::ScreenGuard screen(1, 1, 25, base::kScreenColumns);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(kFrameTop, geometry_.left, kFrameBottom, geometry_.right, base::kFrameDouble);
    for (;;) {
      drawRows();
      drawCursor();
      const base::Key key = base::ToetsLees();
      if (base::isChar(key, base::kEsc)) return {};
      if (base::isChar(key, base::kEnter)) return list_.displayLine(window_.current());
      act(key);
    }
  }

 private:
  void act(const base::Key& key) {
    const bool typed = key.size() == 1 && static_cast<unsigned char>(key[0]) >= ' ';
    if (!typed && !base::isExtended(key)) return;
    if (!typed) typed_.clear();
    if (typed) return search(base::UPCASE(key));
    switch (base::scanOf(key)) {
      case base::scan::kHome:
        return window_.placeAround(1);
      case base::scan::kEnd:
        return window_.placeAround(LijstRecordZoek(list_, std::string(1, kAfterEveryKey), 1, true).position);
      case base::scan::kDown:
        return window_.down();
      case base::scan::kUp:
        return window_.up();
      case base::scan::kPageDown:
        return window_.pageDown();
      case base::scan::kPageUp:
        return window_.pageUp();
      default:
        return;
    }
  }

  void search(const std::string& letter) {
    typed_ += letter;
    const ListMatch match = LijstRecordZoek(list_, typed_, static_cast<int>(typed_.size()), false);
    if (match.count > 0)
      window_.placeAround(match.position);
    else
      typed_.clear();
  }

  std::string rowText(int row) const {
    const int width = geometry_.right - geometry_.left - 1;
    std::string line = " " + list_.displayLine(window_.positionOfRow(row));
    line.resize(static_cast<std::size_t>(width), ' ');
    return line;
  }

  void drawRows() const {
    base::Kleur(base::kPairMessage);
    for (int row = 1; row <= kPickerRows; ++row)
      base::PrintAt(kFirstRow + row - 1, geometry_.left + 1, rowText(row));
  }

  void drawCursor() const {
    const int row = window_.cursorRow();
    const std::string line = rowText(row);
    base::Kleur(base::kPairMessage, base::Shade::Inverse);
    base::PrintAt(kFirstRow + row - 1, geometry_.left + 1, line);
    if (typed_.empty()) return;
    base::Kleur(base::kPairMessage, base::Shade::Hotkey);
    base::PrintAt(kFirstRow + row - 1, geometry_.left + 1, line.substr(0, typed_.size() + 1));
  }

  const LoadedList& list_;
  PickerWindow window_;
  Geometry geometry_;
  std::string typed_;
};

}  // namespace

void PickerWindow::placeAround(int position) {
  const int c = std::clamp(position, 1, std::max(size_, 1));
  cursor_ = kMiddleRow;
  top_ = c - (kMiddleRow - 1);
  while (top_ < 1 && belowRemains()) {
    ++top_;
    cursor_ = std::max(1, cursor_ - 1);
  }
  while (top_ + kPickerRows - 1 > size_ && aboveRemains()) {
    --top_;
    cursor_ = std::min(kPickerRows, cursor_ + 1);
  }
}

void PickerWindow::down() {
  if (cursor_ < kPickerRows)
    ++cursor_;
  else if (belowRemains())
    ++top_;
}

void PickerWindow::up() {
  if (cursor_ > 1)
    --cursor_;
  else if (aboveRemains())
    --top_;
}

void PickerWindow::pageDown() {
  int moves = 0;
  for (; moves < kPickerRows && belowRemains(); ++moves) ++top_;
  if (moves < kPickerRows) cursor_ = kPickerRows;
}

void PickerWindow::pageUp() {
  int moves = 0;
  for (; moves < kPickerRows && aboveRemains(); ++moves) --top_;
  if (moves < kPickerRows) cursor_ = 1;
}

int PickerWindow::positionOfRow(int row) const {
  const int position = top_ + row - 1;
  return position >= 1 && position <= size_ ? position : 0;
}

std::string LijstKiezer(const LoadedList& list, std::string_view current) {
  if (!list.exists || list.size() == 0) return {};
  return Picker(list).run(current);
}

}  // namespace tolbrix::utils
