// TQBACKUP, the module of backups and of the way out of the program: the dispatcher starts it
// with the job in CHAINSTATUS. Leaving offers a backup of what changed, saves the settings and
// a macro being recorded, and ends the program.
#pragma once

#include <cstdint>
#include <functional>

namespace tolbrix::backup {

inline constexpr std::int32_t kBackupModuleNumber = 10;

// The jobs that end the program.
enum LeaveJob : std::int32_t { kLeaveProgram = 1, kSaveSettingsAndLeave = 11 };

// The start-up says how the program ends once the console is put back; it does not return.
void setProgramEnd(std::function<void()> end);

void BackupModule();

}  // namespace tolbrix::backup
