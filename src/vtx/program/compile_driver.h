// Compiling one output program into its compiled file on disk, with the progress window while it
// runs and the report of the first fault: message, file and line, and the statement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vtx/compiler/compile.h"

namespace tolbrix::vtx {

enum CompileFileResult : int {
  kCompileComplete = -1,
  kCompileReported = 0,   // a fault was shown and left with a key other than Esc; or no source
  kCompileAbandoned = 1,  // a fault was shown and left with Esc; or nothing could be written
};

[[nodiscard]] int VTXcompileFile(std::string_view source, std::string_view compiled);

// The lines of the fault window from row 16 on: the message, the file and line, an empty row
// and the statement in pieces of 72 characters, at most four of them.
std::vector<std::string> faultReport(const CompileError& error);

// The names of fields not found, as the window shows them: separated by ", ", a new line before
// a name that does not fit up to column 75, and a "." at the end. Lines start at column 5.
std::vector<std::string> missingFieldLines(std::string_view names);

}  // namespace tolbrix::vtx
