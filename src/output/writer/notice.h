// A notice in the message window, for the routines that also read display codes (whose ESC
// constant the keyboard's names would hide).
#pragma once

#include <string>
#include <vector>

namespace tolbrix::output {

void showNotice(const std::vector<std::string>& lines);

}  // namespace tolbrix::output
