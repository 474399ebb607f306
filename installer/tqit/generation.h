// Turns an approved package's module sections into the installation engine's commands, once
// for each language that is installed. Paths are written with macros ("#TolbrxDirectory!") that
// the package loop keeps up to date.
#pragma once

#include <string>
#include <vector>

#include "installer/tqit/bounds.h"
#include "installer/tqit/descriptor.h"
#include "installer/tqit/engine.h"
#include "installer/tqit/macros.h"

namespace tolbrix::tqit {

struct Installed {
  int version = kUnknownVersion;
  int patch = 0;
  int language = kNoLanguage;  // the language being generated
  int running = kNoLanguage;   // the main program's language, whose catalogue folder and
                               // checksum batch TQIT.INI names
};

// A file that a module names outside the installation.
struct OutsidePath {
  std::string module;  // "[Module-1]"
  std::string path;
};

// Appends the commands of every module that applies, then the removal of compiled programs.
// Gives every file that they would read or change outside `bounds`, which makes the package one
// that must not be installed.
[[nodiscard]] std::vector<OutsidePath> generateCommands(const Descriptor& descriptor,
                                                        const Installed& installed, Engine& engine,
                                                        Macros& macros, const InstallationBounds& bounds);

// Where a module's file goes when its NewName names no folder; empty for a type without one.
std::string typeFolder(ModuleType type);

}  // namespace tolbrix::tqit
