// VeldKeuze: picking one field of a table from a framed, sorted list of field names in the
// middle of the screen, with type-ahead search and, when asked, marks that the user sets and
// clears on the fields (bit kFieldUnmarked of VELDSTATUS).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"
#include "engine/model.h"

namespace tolbrix::pickers {

enum FieldChooserFlag : int {
  kChooserMarking = 1,     // marks shown; the space bar or "*" flips them
  kChooserOnlyMarked = 2,  // fields whose kFieldUnmarked bit is set are left out
};
inline constexpr std::int32_t kFieldUnmarked = 0x10;  // in VELDSTATUS

inline constexpr int kChooserMostRows = 12;

// The chooser's state, apart from drawing it. Fields are numbered from 1 in `fields`.
class FieldChooser {
 public:
  struct Entry {
    std::string text;  // the two-character mark, the name and a blank
    int field = 0;
  };
  enum class Outcome { Open, Chosen, Escaped };

  FieldChooser(std::vector<engine::MenuItemType>& fields, int count, int flags, int startField);
  Outcome press(const base::Key& key);

  const std::vector<Entry>& entries() const { return entries_; }
  int height() const { return height_; }
  int first() const { return first_; }               // the entry on row 1, from 1
  int row() const { return row_; }                   // the cursor's row, from 1
  int current() const { return first_ + row_ - 1; }  // the cursor's entry, from 1
  const std::string& search() const { return search_; }
  std::string chosenName() const;
  int chosenField() const { return entries_.at(current() - 1).field; }
  bool entriesAbove() const { return first_ > 1; }
  bool entriesBelow() const { return first_ + height_ - 1 < count(); }

 private:
  int count() const { return static_cast<int>(entries_.size()); }
  void moveDown();
  void moveUp();
  void pageDown();
  void pageUp();
  void toEnd();
  void showAt(int entry, int row);
  void toggleMark();
  void searchFor(char letter);

  std::vector<engine::MenuItemType>& fields_;
  int flags_;
  std::vector<Entry> entries_;
  int height_ = 0;
  int first_ = 1;
  int row_ = 1;
  std::string search_;
};

// The window's place and size for a list of entries under a title.
struct ChooserWindow {
  int top = 0, left = 0, height = 0, width = 0;
};
ChooserWindow chooserWindow(const std::vector<FieldChooser::Entry>& entries, std::string_view title);

// The chosen field's name, trimmed, with fieldNumber set to its number; "" after Esc, with
// fieldNumber as it was.
std::string VeldKeuze(std::vector<engine::MenuItemType>& fields, int count, std::string_view title,
                      int& fieldNumber, int flags);

}  // namespace tolbrix::pickers
