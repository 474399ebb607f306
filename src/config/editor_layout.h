// The layout operations of the definition editor on one table: screen lines with their hotkeys
// and hidden flags, field definitions on those lines, and the window over the lines. They
// change values only; the editor's screens draw what they leave.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model.h"

namespace tolbrix::config {

inline constexpr int kLineWidth = 80;
inline constexpr int kFieldPanelRows = 9;  // the field panel under the window
inline constexpr int kMostFields = 250;
inline constexpr int kLeastFieldGap = 3;

// The window over the screen lines, kept between calls of the editor.
struct EditorWindow {
  int top = 1;        // the line in the first window row
  int cursorRow = 1;  // from 1
  int cursorColumn = 1;
  int height = 22;
  int currentLine() const { return top + cursorRow - 1; }
};

class EditorLayout {
 public:
  EditorLayout(engine::TableLayout& layout, engine::TabelType& tabel) : layout_(layout), tabel_(tabel) {}

  // An editor always has a line: a table without one gets a blank line.
  void ensureALine();
  int lineCount() const { return layout_.screenLineCount; }
  int fieldCount() const { return layout_.fieldCount; }
  std::string& line(int n) { return layout_.screenLines[static_cast<std::size_t>(n)]; }
  std::string& hotkeys(int n) { return layout_.screenHotkeys[static_cast<std::size_t>(n)]; }
  engine::MenuItemType& field(int n) { return layout_.fields[static_cast<std::size_t>(n)]; }
  bool hidden(int n) const;

  // Screen lines.
  void toggleHidden(int n);
  [[nodiscard]] bool toggleHotkey(int n, int column);  // false on a blank
  [[nodiscard]] bool typeAt(int n, int column, char c, bool insert);
  void deleteAt(int n, int column);
  void blankBefore(int n, int column);
  void blankFrom(int n, int column);
  void insertLine(int n);
  void deleteLine(int n);
  [[nodiscard]] bool moveLine(int n, int by);  // by +1 or -1

  // Field definitions. Numbers follow the sort by line and column; current follows its field.
  void sortFields(int& current);
  int nearestField(int line, int column) const;
  int insertField(int current);  // the new field's number; 0 when the table is full
  void deleteField(int& current);
  [[nodiscard]] bool placeAllowed(int n, int line, int column) const;
  [[nodiscard]] bool nameFree(int n, const std::string& name) const;
  // A role belongs to one field of the table: giving it to n takes it from the field that held it.
  void giveRole(int n, int role);

 private:
  engine::TableLayout& layout_;
  engine::TabelType& tabel_;
};

// The window operations: keep the cursor row near the middle without empty rows at the bottom,
// and bring a line into view.
void VensterCentreren(EditorWindow& window, int lineCount);
// A field being placed moves by Page Down or Page Up a page of the height the window has while
// the field panel is open (the page height less the panel's rows), less one line, and stops on
// the first or last line; the window follows without being centred.
EditorWindow pagedPlacement(EditorWindow window, int lineCount, int pageHeight, bool down);

// The columns a placed field of this width may start at: it keeps at least three columns free
// for its mark, however narrow it is.
int lastPlacementColumn(int width);

void RegelTonen(EditorWindow& window, int line, int lineCount);

}  // namespace tolbrix::config
