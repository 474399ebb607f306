// Where a backup goes and where a restore reads from: one of the backup drives (those named by
// "/BACKUP=", else the removable ones) or a folder, typed or picked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::backup {

enum class TargetUse : int { Backup = 1, Restore = 2 };

// The chosen target, "X:\" for a drive; "" when the user cancels. drive and folder are the
// remembered texts, updated as the user chose; for a backup the folder may be an expression.
std::string BackupDoelKiezen(std::string& drive, std::string& folder, TargetUse use);

// The window that says a folder cannot be used.
void refuseFolder(std::string_view name);

// Whether the drive that a path starts with counts as a backup drive.
bool IsBackupDrive(std::string_view drive);
// The letters of the drives present, in order.
std::string StationLetters();

// The letters that "/BACKUP=", "/BACKUP:" or "/BACKUP " gives in a command line; nothing
// when the option is absent.
std::optional<std::string> backupDriveOption(std::string_view commandLine);

}  // namespace tolbrix::backup
