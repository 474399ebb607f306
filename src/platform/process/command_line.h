// The process's own command line, kept from main() for the routines that read it later.
#pragma once

#include <string>
#include <vector>

namespace tolbrix::platform {

// Called once by each program's main().
void setCommandLine(int argc, const char* const* argv);

// The arguments as given, the program's own name first; empty before setCommandLine.
const std::vector<std::string>& commandLine();

// The arguments after the program's name as one line, the way a user would type them: words
// joined by blanks, a word that holds a blank between double quotes.
std::string argumentLine();

}  // namespace tolbrix::platform
