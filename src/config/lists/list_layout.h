// The list editor's state apart from its screen: the columns of a record-list definition, the
// current column, and what editing a column's heading, value pattern, width and alignment does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/lists/list_definition_file.h"

namespace tolbrix::config {

inline constexpr int kMostEditedColumns = 51;
inline constexpr int kMostColumnWidth = 99;

// The three lines of the column panel over all columns and where the current column lies in them.
struct ColumnPanel {
  std::string headings1, headings2, values;
  int start = 0;  // characters before the current column
  int end = 0;    // characters up to and including it
  int totalWidth() const { return static_cast<int>(values.size()); }
  int currentWidth() const { return end - start; }
};

// A column's value shown as a run of "-" with dots where the alignment puts the blanks.
std::string valuePictogram(int width, output::Alignment alignment);
// A heading fitted to a new full width: growing inserts filler before its last character,
// shrinking takes blanks from the right first.
std::string headingForWidth(std::string heading, int width, char filler);

class ListLayout {
 public:
  explicit ListLayout(output::ListDefinition definition);

  int table() const { return definition_.table; }
  std::string& title() { return definition_.title; }
  bool option(int bit) const { return (definition_.headerOptions >> bit & 1) != 0; }
  void setOption(int bit, bool on);

  int columnCount() const { return static_cast<int>(definition_.columns.size()); }
  int currentNumber() const { return current_; }  // 1-based
  output::ListColumnDefinition& column();
  const output::ListColumnDefinition& column() const;

  bool next();
  bool previous();
  bool insertColumn();  // a copy of the current column after it
  bool canDelete() const { return columnCount() >= 2; }
  void deleteColumn();

  ColumnPanel panel(bool patternAsHashes) const;
  std::string valuePattern() const;  // prefix, a "#" per value character, suffix
  void setHeading(int line, std::string_view heading);
  [[nodiscard]] bool applyValuePattern(std::string_view pattern);  // false without a "#"
  [[nodiscard]] bool setFullWidth(int width);  // false when it leaves no room for the value
  void setAlignment(output::Alignment alignment);
  void setTakesSpareWidth(bool on);

  // The definition as edited, its width the sum of its columns' and any columns beyond the
  // editable ones kept behind them.
  output::ListDefinition result() const;

 private:
  output::ListDefinition definition_;
  std::vector<output::ListColumnDefinition> beyond_;  // columns past the editable count
  output::ListColumnDefinition scratch_;              // column 1 of a list without columns
  int current_ = 1;
};

}  // namespace tolbrix::config
