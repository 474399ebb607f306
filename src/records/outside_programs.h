// The menu of outside programs for the current record lives in the main program, above the
// record screens; the start-up hands it down here. Until then the menu offers nothing.
#pragma once

#include <functional>

namespace tolbrix::records {

// ShellMenu(table, rows, flags): an entry of the outside-program catalogue for the table's
// current record; rows is the screen height to put back afterwards.
using ShellMenuEntry = std::function<void(int table, int rows, int flags)>;
void setShellMenu(ShellMenuEntry entry);
void ShellMenu(int table, int rows, int flags);

}  // namespace tolbrix::records
