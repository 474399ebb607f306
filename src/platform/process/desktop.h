// The desktop's helpers, used when present and never required: the opener that shows a file
// in the program the desktop associates with it, and a terminal emulator for a program that
// is started from a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolbrix::platform {

// True when a graphical display is there to show a window on.
bool hasDisplay();

// A program found on this process's search path, by its Linux name.
std::optional<std::filesystem::path> findHostProgram(const std::string& name);

// xdg-open, when installed.
std::optional<std::filesystem::path> desktopOpener();

// The program and the words that make a terminal emulator run a command given after them
// ("xterm -geometry 80x25 -e"), in a window of 80 by 25 characters where the terminal takes such
// an option; $TERMINAL is tried first.
std::optional<std::vector<std::string>> terminalEmulator();

}  // namespace tolbrix::platform
