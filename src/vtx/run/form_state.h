// What one record's run keeps of its input form and its configuration block: the items that
// MENU and DEFITEM have declared for END MENU, and the choice, the INI file and the record of
// what the running CONFIGURATION block sets. Both belong to the activation, so a header run
// nested in a record's run has its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vtx/commands.h"

namespace tolbrix::vtx {

// What an item of an input form fills.
enum class ItemKind : char {
  Empty = tag::kEmpty,    // an empty row
  Text = tag::kText,      // a text variable
  Number = tag::kNumber,  // a numeric variable
  Slice = tag::kSlice,    // part of a text variable
};

struct MenuItem {
  ItemKind kind = ItemKind::Empty;
  int variable = 0;
  std::int32_t start = 0, length = 0;  // of a slice
  std::string label;
  std::string value;  // shown and edited
  int width = 0;      // 0: a line of text without a field; 1: a one-character field
  std::string allowed;
  std::string condition;      // compiled, without its length word; worked out at each drawing
  std::int32_t position = 0;  // block position of the stored default's text
  bool stored = false;        // the compiled file holds a default for it
  bool active = false;        // shown at the last drawing
  std::string hidden;         // the value a hidden item gives its variable at OK

  bool hasField() const { return width > 0; }
  bool shows() const { return !label.empty() || width > 0; }
};

struct MenuList {
  std::string title;
  int declared = 0;  // the item count of MENU
  std::vector<MenuItem> items;
  int width = 0;  // the widest item needs
};

struct ConfigurationState {
  std::string iniName;              // the completed name of the report INI file
  int choice = 0;                   // ConfigKeuze; 0 = none
  std::int32_t choicePosition = 0;  // block position of CONFIGURATION's choice byte
  bool writable = false;            // the INI file may be written
  bool filling = false;             // ConfigNieuw: the block runs to make a new configuration
  std::string blockRecord;          // the operands of the block's END CONFIGURATION
};

struct FormState {
  MenuList menu;
  ConfigurationState configuration;
};

}  // namespace tolbrix::vtx
