// LijstDefinitieEditor: the full-screen editor of a record-list definition. It takes the
// definition's text and gives back the text rebuilt from what the user left when pressing Esc;
// the caller compares the two and writes the file.
#pragma once

#include <string>
#include <vector>

#include "engine/model.h"

namespace tolbrix::config {

// table: 1 a person list, 2 a relation list; a text for the other table comes back unchanged.
// fields, fieldCount: the fields of that table, offered for the expressions.
void LijstDefinitieEditor(int table, std::string& text, std::vector<engine::MenuItemType>& fields,
                          int fieldCount);

}  // namespace tolbrix::config
