// The text-file viewer: a text file of any size shown below the caller's title line, with
// paging, sideways scrolling, a search in both directions and jumps from page break to page
// break, until Esc or one of the caller's exit keys ends it. Every module that shows a file
// (reports, documents, imports, the consistency check) calls BestandViewer.
//
//   base::Key keys = " <13> ";  // Enter ends the viewer as well as Esc
//   BestandViewer(reportFile, base::SYSINFO.INITREGELS, 80, keys, 0);
//   if (!base::isChar(keys, base::kEsc)) ...
//
// On return the screen has its starting height again, rows 2 to 24 are blank and the file is
// closed. A file that cannot be opened, or is empty, draws nothing and leaves keys as it was.
#pragma once

#include <string_view>

#include "base/ui/key.h"

namespace tolbrix::output {

// height: the screen rows used, the last one for the status; it lies between 3 and MAXREGELS.
// width: the blanks that clear the status row (80). keys: in, the caller's exit keys as a key
// list (" P <0+80> ") or "ALL" (every key ends it); out, the key that ended the viewer.
// helpText: the language text shown on the status row from column 22; 0 gives the viewer's own.
void BestandViewer(std::string_view name, int height, int width, base::Key& keys, int helpText = 0);

// The column of the status row where the help text begins, after the line numbers.
inline constexpr int kViewerHelpColumn = 22;

}  // namespace tolbrix::output
