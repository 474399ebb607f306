// The pending output line of a run: starting a line at a level, writing the finished part of it
// through the paged writer with the styles closed and opened again around the break, flushing
// what is left, and running the header block before the first line of a page.
#pragma once

#include <string>
#include <string_view>

#include "vtx/run/record_run.h"

namespace tolbrix::vtx {

std::string lineStart(int level);

// One output line: piece is written, and the line goes on with the text of line from rest
// (1-based; 0 or less for none). piece may be a part of the pending line itself: it is written
// before the line changes. openStyles holds ESC + code pairs as the break found them.
// False when the output failed; the run then takes the stop path.
[[nodiscard]] bool writeLine(RecordRun& run, std::string_view piece, int rest, const std::string& openStyles,
                             int writeFlags);
// Writes whatever the pending line holds beyond its start.
[[nodiscard]] bool flushLine(RecordRun& run);
// Breaks the pending line while it holds a line end or is wider than the output; with
// lineEnd it then writes the rest as well, with the write flags given.
[[nodiscard]] bool breakLine(RecordRun& run, bool lineEnd, int lastWriteFlags = 0);
// The flags of a line that ends in a binary passage: written as it stands, without a line start.
constexpr int kPassageLineEnd = 9;
// The header block before the first line of a page; false when the run must stop or end.
[[nodiscard]] bool headerBeforeLine(RecordRun& run);

}  // namespace tolbrix::vtx
