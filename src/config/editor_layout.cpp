#include "config/editor_layout.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/text/letter_case.h"
#include "base/ui/screen.h"
#include "config/field_links.h"

namespace tolbrix::config {

namespace {

constexpr int kHiddenLinesKept = 160;

std::size_t at(int n) {
  return static_cast<std::size_t>(n);
}

std::string blankLine() {
  return std::string(kLineWidth, ' ');
}

std::string padded(std::string line) {
  line.resize(kLineWidth, ' ');
  return line;
}

std::string comparable(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  const auto start = name.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : base::UPCASE(name.substr(start, end - start + 1));
}

}  // namespace

void EditorLayout::ensureALine() {
  if (layout_.screenLineCount > 0) return;
  if (layout_.screenLines.size() < 3) {
    layout_.screenLines.resize(3);
    layout_.screenHotkeys.resize(3);
  }
  line(1) = blankLine();
  hotkeys(1).clear();
  layout_.screenLineCount = 1;
}

bool EditorLayout::hidden(int n) const {
  return n >= 1 && n <= kHiddenLinesKept && base::BitGet(tabel_.VERBORGENREGELS, n);
}

void EditorLayout::toggleHidden(int n) {
  if (n >= 1 && n <= kHiddenLinesKept) base::BitSet(tabel_.VERBORGENREGELS, n, !hidden(n));
}

bool EditorLayout::toggleHotkey(int n, int column) {
  std::string& text = line(n) = padded(line(n));
  if (text[at(column - 1)] == ' ') return false;
  std::string& keys = hotkeys(n);
  const char mark = static_cast<char>(column);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int c = static_cast<unsigned char>(keys[i]);
    if (c == column) {
      keys.erase(i, 1);
      return true;
    }
    if (c > column) {
      keys.insert(i, 1, mark);
      return true;
    }
  }
  keys.push_back(mark);
  return true;
}

bool EditorLayout::typeAt(int n, int column, char c, bool insert) {
  std::string& text = line(n) = padded(line(n));
  if (insert) {
    if (text.back() != ' ') return false;
    text.insert(at(column - 1), 1, c);
    text.pop_back();
  } else {
    text[at(column - 1)] = c;
  }
  return true;
}

void EditorLayout::deleteAt(int n, int column) {
  std::string& text = line(n) = padded(line(n));
  text.erase(at(column - 1), 1);
  text.push_back(' ');
}

void EditorLayout::blankBefore(int n, int column) {
  std::string& text = line(n) = padded(line(n));
  std::fill_n(text.begin(), column - 1, ' ');
}

void EditorLayout::blankFrom(int n, int column) {
  std::string& text = line(n) = padded(line(n));
  std::fill(text.begin() + column - 1, text.end(), ' ');
}

void EditorLayout::insertLine(int n) {
  const int count = ++layout_.screenLineCount;
  if (layout_.screenLines.size() < at(count) + 2) {
    layout_.screenLines.resize(at(count) + 2);
    layout_.screenHotkeys.resize(at(count) + 2);
  }
  for (int i = count; i > n; --i) {
    line(i) = line(i - 1);
    hotkeys(i) = hotkeys(i - 1);
    if (i <= kHiddenLinesKept) base::BitSet(tabel_.VERBORGENREGELS, i, hidden(i - 1));
  }
  line(n) = blankLine();
  hotkeys(n).clear();
  if (n <= kHiddenLinesKept) base::BitSet(tabel_.VERBORGENREGELS, n, false);
  for (int f = 1; f <= layout_.fieldCount; ++f)
    if (field(f).SCHERMREGEL >= n) ++field(f).SCHERMREGEL;
}

void EditorLayout::deleteLine(int n) {
  const int count = layout_.screenLineCount;
  if (count <= 1) {
    line(1) = blankLine();
    while (layout_.fieldCount > 0) removeField(layout_, layout_.fieldCount);
    return;
  }
  for (int i = n; i < count; ++i) {
    line(i) = line(i + 1);
    hotkeys(i) = hotkeys(i + 1);
    if (i <= kHiddenLinesKept) base::BitSet(tabel_.VERBORGENREGELS, i, hidden(i + 1));
  }
  if (count <= kHiddenLinesKept) base::BitSet(tabel_.VERBORGENREGELS, count, false);
  line(count).clear();
  hotkeys(count).clear();
  --layout_.screenLineCount;
  for (int f = layout_.fieldCount; f >= 1; --f)
    if (field(f).SCHERMREGEL == n) {
      int current = f;
      deleteField(current);
    }
  for (int f = 1; f <= layout_.fieldCount; ++f)
    if (field(f).SCHERMREGEL > n) --field(f).SCHERMREGEL;
}

bool EditorLayout::moveLine(int n, int by) {
  const int other = n + by;
  if (other < 1 || other > layout_.screenLineCount) return false;
  std::swap(line(n), line(other));
  std::swap(hotkeys(n), hotkeys(other));
  const bool hiddenN = hidden(n), hiddenOther = hidden(other);
  if (n <= kHiddenLinesKept) base::BitSet(tabel_.VERBORGENREGELS, n, hiddenOther);
  if (other <= kHiddenLinesKept) base::BitSet(tabel_.VERBORGENREGELS, other, hiddenN);
  for (int f = 1; f <= layout_.fieldCount; ++f) {
    if (field(f).SCHERMREGEL == n)
      field(f).SCHERMREGEL = other;
    else if (field(f).SCHERMREGEL == other)
      field(f).SCHERMREGEL = n;
  }
  return true;
}

void EditorLayout::sortFields(int& current) {
  const int count = layout_.fieldCount;
  std::vector<int> order(at(count));
  std::iota(order.begin(), order.end(), 1);
  const auto key = [this](int f) { return field(f).SCHERMREGEL * kLineWidth + field(f).SCHERMKOLOM; };
  std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
  std::vector<int> newNumber(at(count) + 1, 0);
  std::vector<engine::MenuItemType> sorted;
  sorted.reserve(at(count));
  for (int j = 0; j < count; ++j) {
    newNumber[at(order[at(j)])] = j + 1;
    sorted.push_back(field(order[at(j)]));
  }
  const auto renumber = [&newNumber, count](std::int32_t link) {
    return link >= 1 && link <= count ? newNumber[at(link)] : link;
  };
  for (int j = 1; j <= count; ++j) {
    auto& moved = sorted[at(j - 1)];
    moved.VERVANGVELD = renumber(moved.VERVANGVELD);
    moved.VERVANGKETEN = renumber(moved.VERVANGKETEN);
    field(j) = moved;
  }
  current = renumber(current);
}

int EditorLayout::nearestField(int line, int column) const {
  int best = 0, bestDistance = 0;
  for (int f = 1; f <= layout_.fieldCount; ++f) {
    const auto& candidate = layout_.fields[at(f)];
    const int distance =
        std::abs(candidate.SCHERMREGEL - line) * kLineWidth + std::abs(candidate.SCHERMKOLOM - column);
    if (best == 0 || distance < bestDistance) {
      best = f;
      bestDistance = distance;
    }
  }
  return best;
}

int EditorLayout::insertField(int current) {
  if (layout_.fieldCount >= kMostFields) return 0;
  engine::MenuItemType fresh;
  fresh.VELDTYPE = engine::kText;
  fresh.SCHERMREGEL = 1;
  fresh.SCHERMKOLOM = 1;
  fresh.SCHERMBREEDTE = 1;
  int at = 1;
  if (current >= 1 && current <= layout_.fieldCount) {
    const auto& before = field(current);
    fresh.SCHERMREGEL = before.SCHERMREGEL;
    fresh.SCHERMKOLOM = before.SCHERMKOLOM;
    fresh.SCHERMBREEDTE = before.screenWidth() == 1 ? 2 : 1;
    at = current;
  }
  config::insertField(layout_, at, fresh);
  return at;
}

void EditorLayout::deleteField(int& current) {
  if (current < 1 || current > layout_.fieldCount) return;
  removeField(layout_, current);
  current = std::min(current, layout_.fieldCount);
  // A chain whose head no longer replaces anything has ended.
  for (int f = 1; f <= layout_.fieldCount; ++f) {
    const int head = field(f).VERVANGKETEN;
    if (head >= 1 && head <= layout_.fieldCount && field(head).VERVANGVELD == 0) field(f).VERVANGKETEN = 0;
  }
}

bool EditorLayout::placeAllowed(int n, int line, int column) const {
  for (int f = 1; f <= layout_.fieldCount; ++f) {
    if (f == n) continue;
    const auto& other = layout_.fields[at(f)];
    if (other.SCHERMREGEL == line && std::abs(other.SCHERMKOLOM - column) < kLeastFieldGap) return false;
  }
  return true;
}

void EditorLayout::giveRole(int n, int role) {
  for (int f = 1; f <= layout_.fieldCount; ++f)
    if (layout_.fields[at(f)].FUNCTIE == role) layout_.fields[at(f)].FUNCTIE = 0;
  layout_.fields[at(n)].FUNCTIE = role;
}

bool EditorLayout::nameFree(int n, const std::string& name) const {
  const std::string wanted = comparable(name);
  if (wanted.empty()) return true;
  for (const int table : {engine::kPersons, engine::kRelations}) {
    const auto& fields = engine::layoutOf(table);
    for (int f = 1; f <= fields.fieldCount; ++f) {
      if (&fields == &layout_ && f == n) continue;
      if (comparable(fields.fields[at(f)].VELDNAAM) == wanted) return false;
    }
  }
  return true;
}

void VensterCentreren(EditorWindow& window, int lineCount) {
  const int half = window.height / 2;
  while (window.cursorRow < half && window.top > 1) {
    --window.top;
    ++window.cursorRow;
  }
  while (window.cursorRow > half && window.top + window.height - 1 < lineCount) {
    ++window.top;
    --window.cursorRow;
  }
  while (window.top > 1 && window.top + window.height - 1 > lineCount) {
    --window.top;
    if (window.cursorRow < window.height) ++window.cursorRow;
  }
}

EditorWindow pagedPlacement(EditorWindow w, int lineCount, int pageHeight, bool down) {
  const int page = pageHeight - kFieldPanelRows;
  if (down) {
    if (w.top + 2 * page - 2 <= lineCount) {
      w.top += page - 1;
    } else if (w.top + page - 1 < lineCount) {
      w.top = lineCount - page + 1;
      w.cursorRow = page;
    } else {
      w.cursorRow = page;
    }
  } else if (w.top > page - 1) {
    w.top -= page - 1;
  } else {
    w.top = 1;
    w.cursorRow = 1;
  }
  w.cursorRow = std::clamp(w.cursorRow, 1, std::max(lineCount - w.top + 1, 1));
  return w;
}

int lastPlacementColumn(int width) {
  return kLineWidth + 1 - std::max(3, width);
}

void RegelTonen(EditorWindow& window, int line, int lineCount) {
  if (line < window.top) {
    window.top = line;
    window.cursorRow = 1;
  } else if (line > window.top + window.height - 1) {
    window.top = line - window.height + 1;
    window.cursorRow = window.height;
  } else {
    window.cursorRow = line - window.top + 1;
  }
  VensterCentreren(window, lineCount);
}

}  // namespace tolbrix::config
