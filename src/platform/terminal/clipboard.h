// The clipboard in code page 437 with CR LF line ends. It is the desktop's where wl-copy or
// xclip can reach one; else the program keeps its own, and copying also goes to the terminal
// (OSC 52), which hands it to the desktop of the user's own machine over SSH too.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::platform {

std::string clipboardText();
void setClipboardText(std::string_view cp437);

}  // namespace tolbrix::platform
