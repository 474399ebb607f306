// The desktop's helpers, used when present and never required: the opener that shows a file
// in the program the desktop associates with it, and a terminal emulator for a program that
// is started from a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/display.h"
#include "platform/process/program.h"

namespace tolbrix::platform {

// A program found on this process's search path, by its Linux name.
std::optional<std::filesystem::path> findHostProgram(const std::string& name);

// xdg-open, when installed.
std::optional<std::filesystem::path> desktopOpener();

// What became of a file handed to the desktop's opener.
struct OpenerOutcome {
  bool opened = false;
  std::string complaint;  // when it was not: the last line the opener wrote under its own name
};

// Runs the opener's command so that nothing it writes reaches the terminal: its output goes to
// a file of its own, read back when it failed. Without waiting, the opener has a moment to fail,
// as one does that finds no program for the file, and then runs on alone.
OpenerOutcome runOpener(Command command, bool wait);

// The program and the words that make a terminal emulator run a command given after them
// ("xterm -geometry 80x25 -e"), in a window of 80 by 25 characters where the terminal takes such
// an option; $TERMINAL is tried first.
std::optional<std::vector<std::string>> terminalEmulator();

}  // namespace tolbrix::platform
