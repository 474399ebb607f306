// The definition editor of one table: its record screen as lines of text with hotkeys and
// hidden lines, the field definitions placed on it with their properties, and the table's own
// properties. It edits the definition in memory; the definition manager saves it.
#pragma once

namespace tolbrix::config {

// The window over the lines starts at the first line again.
void resetEditorPosition();

void DefTabelEditor(int table);

}  // namespace tolbrix::config
