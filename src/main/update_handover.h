// The hand-over to the package installer: update packages waiting in SUPP\ are offered at
// start; accepted, the installer's job file TQIT.INI is written and this process becomes the
// installer. The job file's lines are docs/formats/tqit-ini.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tolbrix::main {

// The packages in SUPP\ without their installed marker (the name with INI for LZH), in
// listing order.
std::vector<std::string> waitingPackages();

struct HandoverJob {
  std::string language;       // TAAL
  std::string commandLine;    // the upper-cased arguments
  std::string currentFolder;  // a drive path without its last "\"
  std::string catalogueFolder;
  std::vector<std::string> packages;
};
std::string tqitIniText(const HandoverJob& job);

// A new installer delivered as TQIT.EX! takes the place of TQIT.EXE unless that one is in use.
void installDeliveredInstaller();

// Offers the waiting packages. Returns when none waits or the user declines; accepted, the
// process becomes the installer, and a failure to start it is the result.
[[nodiscard]] platform::Status offerUpdatePackages(std::string_view upperArguments);

}  // namespace tolbrix::main
