// The lines of a text file read whole: each without its line end, CR LF or LF, and no empty
// line after a final line end; and lines joined again with CR LF, as the programs write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::base {

std::vector<std::string> textLines(std::string_view text);

// The lines joined again, each with CR LF.
std::string joinedLines(const std::vector<std::string>& lines);

}  // namespace tolbrix::base
