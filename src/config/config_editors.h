// The editors that the configuration menus lead to and that are built apart from them: the
// record-list and block-chart editors of the definitions menu, the colours, the keyboard batch and
// the screen size of the general menu, and the conversion of a genealogy to a new definition.
// Each is filled once at start; a menu offers an item only when its editor is there.
#pragma once

#include <functional>
#include <string>

namespace tolbrix::config {

// The kinds of block chart that the chart editor is handed.
enum class ChartKind : int { Ancestors = 3, Descendants = 4 };

struct ConfigEditors {
  // Edits the text of a record-list definition of table 1 or 2 in place.
  std::function<void(int table, std::string& text)> recordList;
  // Edits the text of a block-chart definition in place.
  std::function<void(ChartKind kind, std::string& text)> blockChart;
  std::function<void()> colours;
  // These two end the program after a change.
  std::function<void()> keyboardBatch;
  std::function<void()> screenSize;
  // Whether the transfer module takes the conversion of the open genealogy to another
  // definition; it is then started as a module.
  std::function<bool()> conversionOffered;
};

ConfigEditors& configEditors();

}  // namespace tolbrix::config
