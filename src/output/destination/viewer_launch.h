// Handing a finished file to the program that the desktop associates with it, and the
// one-line request files (SHELL.TQ) through which a launcher outside this program opens it
// instead. A file name is always one literal word: it never reaches a shell as syntax.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/process/program.h"

namespace tolbrix::output {

// How the file is opened, as the command line and the debug switch ask.
enum class ViewerRoute { Desktop, DesktopAndWait, RequestFile };

ViewerRoute viewerRoute(std::string_view commandLine, std::uint32_t debug);

// The opener's command for a Linux file: the file one word, the caller's arguments after it.
platform::Command viewerCommand(const std::filesystem::path& opener, const std::filesystem::path& file,
                                std::string_view arguments);

// The SHELL.TQ line for a DOS file name: "START" and the quoted name, the arguments only
// under /VPC (with the drive Z: read as C:). Nothing for a name that holds a quote or a line
// end, which no quoting could keep one word.
std::optional<std::string> shellRequest(std::string_view file, std::string_view arguments, bool vpc);

// Opens the file; false when it could not be handed over (no opener, or a name refused).
bool ViewerOpen(std::string_view file, std::string_view arguments = {});

// Creates or replaces name with the one line and CR LF; false when it could not be written.
bool BestandRegelSchrijven(std::string_view name, std::string_view line);

}  // namespace tolbrix::output
