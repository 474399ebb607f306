// The lines of a text file read whole, as the backup's readers take them: each without its line
// end, CR LF or LF, and no empty line after a final line end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::backup {

std::vector<std::string> textLines(std::string_view text);

// The lines joined again, each with CR LF.
std::string joinedLines(const std::vector<std::string>& lines);

}  // namespace tolbrix::backup
