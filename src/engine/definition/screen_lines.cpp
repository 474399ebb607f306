#include <algorithm>

#include "base/io/bit_string.h"
#include "base/text/numbers.h"
#include "engine/definition/definition_reader.h"
#include "engine/definition/reader_parts.h"

namespace tolbrix::engine {

namespace {

constexpr unsigned char kHotkeyMarker = 219;
constexpr unsigned char kLastBlockGraphic = 223;

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isBlockGraphic(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= kHotkeyMarker && code <= kLastBlockGraphic;
}

}  // namespace

std::string SchermRegelToetsen(std::string& line, int width) {
  std::string hotkeys;
  const auto limit = [&] {
    return std::min<std::size_t>(line.size(), static_cast<std::size_t>(std::max(width, 0)));
  };
  // i is the 0-based place of the marker; it must lie before the last character and inside
  // the width, so that a letter can follow it.
  std::size_t from = 0;
  for (;;) {
    const auto i = line.find(static_cast<char>(kHotkeyMarker), from);
    if (i == std::string::npos || i + 1 >= limit()) break;
    if (isAsciiLetter(line[i + 1])) {
      line.erase(i, 1);
      hotkeys += static_cast<char>(i + 1);
      from = i + 1;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < limit() && isBlockGraphic(line[j + 1])) ++j;
    from = j + 1;
  }
  line.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return hotkeys;
}

namespace definition {

void storeScreenLine(TableLayout& layout, int number, std::string text) {
  if (number < 1) return;
  const auto n = static_cast<std::size_t>(number);
  if (layout.screenLines.size() < n + 2) {
    layout.screenLines.resize(n + 2);
    layout.screenHotkeys.resize(n + 2);
  }
  // Lines that the file skips are blank lines of the screen.
  for (auto gap = static_cast<std::size_t>(std::max(layout.screenLineCount, 0)) + 1; gap < n; ++gap) {
    layout.screenLines[gap] = std::string(kScreenWidth, ' ');
    layout.screenHotkeys[gap].clear();
  }
  layout.screenHotkeys[n] = SchermRegelToetsen(text, kScreenWidth);
  layout.screenLines[n] = std::move(text);
  layout.screenLineCount = number;
  layout.screenLines[n + 1].assign(1, kEndOfScreen);
}

void hideLines(TabelType& tabel, std::string_view numbers) {
  for (const std::string_view item : splitAt(numbers, ',')) {
    const int line = base::IVAL(trim(item));
    if (line >= 1 && line <= kMaxHiddenLine) base::BitSet(tabel.VERBORGENREGELS, line, true);
  }
}

bool fitScreenPlace(const TableLayout& layout, MenuItemType& field) {
  const bool onScreen = field.SCHERMREGEL >= 1 && field.SCHERMREGEL <= layout.screenLineCount &&
                        field.SCHERMKOLOM >= 1 && field.SCHERMKOLOM <= kScreenWidth;
  if (!onScreen) {
    field.SCHERMREGEL = 0;
    field.SCHERMKOLOM = 0;
    return false;
  }
  const int room = kScreenWidth - field.SCHERMKOLOM + 1;
  const int width = std::clamp(field.screenWidth(), 0, room);
  field.SCHERMBREEDTE = (std::max(field.SCHERMBREEDTE, 0) & ~0xFF) | width;
  return true;
}

void dotField(TableLayout& layout, const MenuItemType& field) {
  std::string& line = layout.screenLines.at(static_cast<std::size_t>(field.SCHERMREGEL));
  const auto start = static_cast<std::size_t>(field.SCHERMKOLOM - 1);
  if (start >= line.size()) return;
  const auto count = std::min(static_cast<std::size_t>(field.screenWidth()), line.size() - start);
  line.replace(start, count, count, '.');
}

}  // namespace definition
}  // namespace tolbrix::engine
