// The launcher's command line. Switches are found anywhere in the upper-cased argument string,
// with "=" read as ":"; everything the user typed also goes on, unchanged, to the main program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolbrix::winprint {

// Bits of the "/WDEBUG:" value.
enum DebugBit : std::int16_t {
  kShowDebugInfo = 1,  // log every status text, keep the window up with the version line
  kOnlyA4 = 2,         // offer the A4 form alone
  kAllForms = 4,       // offer every form of the printer
};

struct LauncherOptions {
  std::vector<std::string> received;  // the arguments as typed
  std::string search;                 // joined, upper-cased, "=" made ":"
  bool usage = false;                 // "/?" is the whole argument string
  bool serveOnly = false;             // "/VPC": no main program, only print files and shell requests
  std::int16_t debugBits = 0;
  std::optional<std::string> tempFolder;  // the "/TEMP:" value as typed, up to the next blank
  bool debug(DebugBit bit) const { return (debugBits & bit) != 0; }
};

LauncherOptions parseOptions(const std::vector<std::string>& arguments);

// The lines of the usage box.
std::vector<std::string> usageLines();

// "TQ" and six upper-case hexadecimal digits and ".TMP" for a number below 2 to the 24th;
// "TQ-VPC.TMP" under "/VPC".
std::string printFileName(const LauncherOptions& options, std::uint32_t random);

// The main program's arguments: the print file, the temp folder unless the user named one,
// and the user's own arguments; a restart adds "/NOLOGO" when they do not hold it.
std::vector<std::string> mainProgramArguments(const LauncherOptions& options, const std::string& printFile,
                                              const std::string& tempFolder, bool restart);

}  // namespace tolbrix::winprint
