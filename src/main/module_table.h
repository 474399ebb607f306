// The modules of the main program by name, and the main menu's own module TQ-MAIN. This is
// the one place that knows every module; each registers here once its floor is built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "print/print_module.h"

namespace tolbrix::main {

inline constexpr std::string_view kBackupModule = "TQBACKUP";
inline constexpr std::string_view kPrintModule = print::kPrintModule;
// The job of a module that takes none in CHAINSTATUS.
inline constexpr std::int32_t kNoJob = 0;
// CHAINSTATUS for the backup module: leave the program, or save the settings and leave.
inline constexpr std::int32_t kLeaveProgram = 1;
inline constexpr std::int32_t kSaveSettingsAndLeave = 11;

// The exit code when the installer could not take this program's place.
inline constexpr int kExitInstallerNotStarted = 1;

void registerModules();

// The jobs that a module takes, which the menus offer: a module registers its range once it
// is built, and a menu entry that hands a job to a module appears only when it is taken.
void offerJobs(std::string module, std::int32_t first, std::int32_t last);
bool moduleOffers(std::string_view module, std::int32_t job);

// The entry steps of TQ-MAIN, which the main menu repeats after each module it has run:
// the module's name, number and texts, and the logo's wait on the first entry.
void MainModuleInit();
void MainModule();

}  // namespace tolbrix::main
