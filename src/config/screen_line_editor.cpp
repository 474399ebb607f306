// The screen-line editor: the record screen typed as text, with hotkeys, hidden lines and
// lines inserted, deleted and moved together with the fields on them.
#include <algorithm>

#include "base/ui/clipboard.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/terminal.h"
#include "config/table_editor.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {

namespace {

namespace scan = base::scan;

// Control characters that the line editor passes over instead of typing them.
constexpr char kIgnoredControls[] = {7, 11, 12, 28, 29, 30, 31};

}  // namespace

TableEditor::Ending TableEditor::lineEditor() {
  setUpScreen(txt::kDefLineHelp);
  EditorWindow& w = editorWindow();
  VensterCentreren(w, layout_.lineCount());
  drawWindow();
  for (;;) {
    const int n = w.currentLine();
    drawRow(w.cursorRow);
    status(layout_.hidden(n) ? txt::kDefLineHidden : txt::kDefLineShown);
    base::terminal().setCursorShape(insert_, true);
    base::terminal().setCursor(w.cursorRow + 1, w.cursorColumn);
    const base::Key key = base::ToetsLees();
    base::terminal().setCursorShape(false, false);
    if (key.empty()) continue;
    const auto ending = base::isExtended(key) ? lineCommand(base::scanOf(key)) : lineCharacter(key[0]);
    if (ending) return *ending;
  }
}

void TableEditor::cursorDown(bool centre) {
  EditorWindow& w = editorWindow();
  if (w.currentLine() >= layout_.lineCount()) return;
  if (w.cursorRow < w.height)
    ++w.cursorRow;
  else
    ++w.top;
  if (centre) VensterCentreren(w, layout_.lineCount());
  drawWindow();
}

void TableEditor::cursorUp() {
  EditorWindow& w = editorWindow();
  if (w.currentLine() <= 1) return;
  if (w.cursorRow > 1)
    --w.cursorRow;
  else
    --w.top;
  VensterCentreren(w, layout_.lineCount());
  drawWindow();
}

void TableEditor::pageDown() {
  EditorWindow& w = editorWindow();
  const int count = layout_.lineCount();
  if (w.top + 2 * w.height - 2 <= count) {
    w.top += w.height - 1;
  } else if (w.top + w.height - 1 < count && w.currentLine() < count) {
    w.top = std::max(count - w.height + 1, 1);
    w.cursorRow = count - w.top + 1;
  }
  drawWindow();
}

void TableEditor::pageUp() {
  EditorWindow& w = editorWindow();
  if (w.top > w.height - 1) {
    w.top -= w.height - 1;
  } else if (w.top > 1) {
    w.top = 1;
    w.cursorRow = 1;
  } else {
    w.cursorRow = 1;
  }
  drawWindow();
}

void TableEditor::insertLineHere() {
  layout_.insertLine(editorWindow().currentLine());
  drawWindow();
}

void TableEditor::deleteLineHere() {
  EditorWindow& w = editorWindow();
  layout_.deleteLine(w.currentLine());
  if (w.currentLine() > layout_.lineCount()) {
    if (w.top > 1)
      --w.top;
    else
      w.cursorRow = std::max(layout_.lineCount(), 1);
  }
  VensterCentreren(w, layout_.lineCount());
  drawWindow();
}

void TableEditor::moveLineBy(int by) {
  EditorWindow& w = editorWindow();
  const int n = w.currentLine();
  if (!layout_.moveLine(n, by)) return;
  RegelTonen(w, n + by, layout_.lineCount());
  layout_.sortFields(current_);
  drawWindow();
}

void TableEditor::changeHeight(int helpText) {
  if (!switchHeight()) return;
  setUpScreen(helpText);
  drawWindow();
}

std::optional<TableEditor::Ending> TableEditor::lineCommand(std::uint8_t code) {
  EditorWindow& w = editorWindow();
  const int n = w.currentLine();
  switch (code) {
    case scan::kF1:
      return Ending::Switch;
    case scan::kDown:
      cursorDown(true);
      break;
    case scan::kUp:
      cursorUp();
      break;
    case scan::kRight:
    case scan::kEnd:
      w.cursorColumn = code == scan::kEnd ? kLineWidth : std::min(w.cursorColumn + 1, kLineWidth);
      break;
    case scan::kLeft:
    case scan::kHome:
      w.cursorColumn = code == scan::kHome ? 1 : std::max(w.cursorColumn - 1, 1);
      break;
    case scan::kPageDown:
      pageDown();
      break;
    case scan::kPageUp:
      pageUp();
      break;
    case scan::kInsert:
      insert_ = !insert_;
      break;
    case scan::kDelete:
      layout_.deleteAt(n, w.cursorColumn);
      break;
    case scan::kCtrlHome:
      layout_.blankBefore(n, w.cursorColumn);
      break;
    case scan::kCtrlEnd:
      layout_.blankFrom(n, w.cursorColumn);
      break;
    case scan::kShiftF1:
    case scan::kCtrlInsert:
      insertLineHere();
      break;
    case scan::kCtrlF1:
    case scan::kCtrlDelete:
      deleteLineHere();
      break;
    case scan::kCtrlDown:
    case scan::kCtrlUp:
    case scan::kShiftTab:
      moveLineBy(code == scan::kCtrlDown ? 1 : -1);
      break;
    case scan::kAltF1:
      changeHeight(txt::kDefLineHelp);
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::optional<TableEditor::Ending> TableEditor::lineCharacter(char c) {
  EditorWindow& w = editorWindow();
  const int n = w.currentLine();
  switch (c) {
    case base::kEsc:
      return Ending::Back;
    case base::kEnter:
      cursorDown(false);
      break;
    case base::kBackspace:
      if (w.cursorColumn > 1) layout_.deleteAt(n, --w.cursorColumn);
      break;
    case '\n':
      layout_.toggleHidden(n);
      break;
    case base::kCtrlS:
    case base::kPilcrow:
      if (!layout_.toggleHotkey(n, w.cursorColumn)) beepIfEnabled();
      break;
    case base::kTab:
      moveLineBy(1);
      break;
    case base::kCtrlV:
      base::KEYBUFFER.replace(base::KlembordLees());
      break;
    default:
      if (std::find(std::begin(kIgnoredControls), std::end(kIgnoredControls), c) !=
          std::end(kIgnoredControls))
        break;
      if (layout_.typeAt(n, w.cursorColumn, c, insert_))
        w.cursorColumn = std::min(w.cursorColumn + 1, kLineWidth);
      break;
  }
  return std::nullopt;
}

}  // namespace tolbrix::config
