// The page of facts about the program and the machine that support asks for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/process/environment.h"

namespace tolbrix::main {

struct TechLine {
  std::string label;
  std::string value;
};
// The page's entries in order; an entry with an empty value shows nothing.
std::vector<TechLine> techInfoLines();
// The rows of one entry: the label, ":" at column 10 and the value from column 12 in pieces
// of at most 68 characters.
std::vector<std::string> techInfoRows(const TechLine& line);

// The "OS" entry: the system's name, its bits and, when known, its release and build.
std::string systemLine(const platform::SystemRelease& system);

void TechInfo();

}  // namespace tolbrix::main
