// The record form's working state, apart from the screen: the copy of the table's screen lines
// being edited, which fields lie on which line, the lines that the hide option leaves out,
// the order in which Tab and Enter visit the fields, the Alt-key hotkeys marked on the lines,
// the window's scroll position, and per field what saving will store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"
#include "engine/model.h"

namespace tolbrix::records {

// What one field holds besides its screen text.
struct FieldWork {
  bool edited = false;       // the user or the form changed it: saving stores `value`
  std::string value;         // the text to store once edited
  std::int32_t pointer = 0;  // a relative's record number, kept apart from its display text
  std::int32_t memoState =
      0;  // 0 untouched, below 0 emptied, above 0 the text's first block in the scratch file
};

// The window of the form on a screen of `height` rows: the screen lines on rows 2 to
// helpRow - 1, the help line on helpRow.
struct FormWindow {
  int height = 25;
  int helpRow = 25;
  int rows() const { return helpRow - 2; }
};

class FormState {
 public:
  // table and mode; the lines are the table's screen lines as filled for the record.
  FormState(int table, bool query);

  int table() const { return table_; }
  bool query() const { return query_; }
  const engine::MenuItemType& field(int number) const;
  int fieldCount() const;
  // The signed number by which the engine knows a field: negative in the relation table.
  int engineNumber(int number) const { return table_ == engine::kRelations ? -number : number; }
  bool isRole(int number, std::int32_t role) const { return role != 0 && engineNumber(number) == role; }
  bool isPointerField(int number) const;
  bool isPassedOver(int number) const;  // the record number and the change date, outside query mode

  // Lines and rows.
  void layOut();  // after the hide option changed
  bool lineHidden(int line) const;
  int rowOfLine(int line) const;  // 0 for a hidden line
  int lineOfRow(int row) const;
  int visibleCount() const { return static_cast<int>(rowLines_.size()); }
  int lineCount() const { return static_cast<int>(lines_.size()) - 1; }
  const std::string& line(int n) const { return lines_.at(static_cast<std::size_t>(n)); }
  const std::vector<int>& fieldsOnLine(int line) const {
    return lineFields_.at(static_cast<std::size_t>(line));
  }
  int shownLinesOf(int number) const;  // the field's lines less its hidden ones

  // A field's text on the form: its width from its column on its line (or its j-th line).
  std::string screenText(int number, int lineOffset = 0) const;
  void putScreenText(int number, std::string_view text, int lineOffset = 0);
  // Copies the working lines over the table's screen lines, for query by form.
  void copyLinesBack() const;

  // Tab positions, from 1.
  int tabCount() const { return static_cast<int>(tabOrder_.size()); }
  int fieldAt(int position) const;
  int nextPosition(int position) const;
  int previousPosition(int position) const;
  // The position that an Alt+letter hotkey leads to; nothing for a key that is no hotkey.
  std::optional<int> hotkeyPosition(const base::Key& key) const;
  // The key list of the hotkeys that can be used now (each " " + key).
  std::string hotkeyKeyList() const;

  // The window.
  FormWindow window() const { return window_; }
  int top() const { return top_; }
  void setTop(int top) { top_ = top; }
  // Scrolls so that rows row .. row + lines - 1 are in the window, centred when they fit.
  // True when the window moved.
  bool bringIntoView(int row, int lines);
  int screenRowOf(int row) const { return row - top_ + 2; }
  bool rowInWindow(int row) const { return row >= top_ && row <= window_.helpRow + top_ - 3; }

  std::vector<FieldWork>& work() { return work_; }
  FieldWork& work(int number) { return work_.at(static_cast<std::size_t>(number)); }

 private:
  bool skipped(int position) const;
  int stepFrom(int position, int step) const;
  void buildHotkeys();

  int table_;
  bool query_;
  std::vector<std::string> lines_;            // [1 .. line count]
  std::vector<std::vector<int>> lineFields_;  // per line the fields on it, in field order
  std::vector<int> rowLines_;                 // visible row r at [r - 1]
  std::vector<int> lineRows_;                 // per line its row, 0 when hidden
  std::vector<int> tabOrder_;                 // the field of each tab position, at [position - 1]
  struct Hotkey {
    char letter;
    base::Key key;  // "" when the letter has no Alt key
    int line;
    int target;  // a field number
  };
  std::vector<Hotkey> hotkeys_;
  std::vector<FieldWork> work_;  // by field number
  FormWindow window_;
  int top_ = 1;
};

// The form's help line, title and then the keys of the field, as it fits the row behind its
// first column: the keys are items apart by two blanks, and those that do not fit are left out
// from the end, whole. Markers of the hotkey colour take no room.
std::string formHelpLine(std::string_view title, std::string_view keys);

}  // namespace tolbrix::records
