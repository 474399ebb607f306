// The programs name files as DOS paths ("C:\TOLBRIX\GB\TOLBRIX.CAT"); this turns them into
// Linux paths and back. C: is $TOLBRIX_HOME, H: the user's home, R: the root, and devices.ini
// adds further drives. Look-up ignores case in every component, the exact name first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::platform {

struct Drive {
  char letter = 'C';
  std::filesystem::path root;     // the Linux folder that is the drive's "\"
  bool removable = false;         // declared so in devices.ini
  std::uint64_t capacity = 0;     // bytes; for a removable drive its free space follows from its files
  std::uint64_t clusterSize = 0;  // bytes; 0 when unknown
};

// The drive table. Read once from $TOLBRIX_HOME/devices.ini; a test may replace it.
class Drives {
 public:
  static Drives& instance();

  std::optional<Drive> find(char letter) const;
  // The drive whose root holds a Linux path, the longest root winning.
  std::optional<Drive> holding(const std::filesystem::path& linuxPath) const;
  void set(const Drive& drive);
  void reload();  // from the environment and devices.ini

  // $TOLBRIX_HOME, else $XDG_DATA_HOME/tolbrix, else ~/.local/share/tolbrix: drive C.
  static std::filesystem::path home();

  // The folder a relative drive path resolves against: the process's current folder.
  std::string currentFolder() const;  // as a drive path ending in "\"

 private:
  Drives();
  struct Table;
  Table* table_;
};

// A DOS path as the programs write it becomes a Linux path. Only "\" separates folders: a "/"
// inside a name makes the path invalid, so no name can climb out of its folder. "NUL", with
// or without drive, folder or extension, is /dev/null. Case-blind look-up finds existing
// components; a missing component keeps the case it was given. Empty when the path names no
// known drive or tries to climb out of one.
std::optional<std::filesystem::path> toLinuxPath(std::string_view dosPath);

// A Linux path becomes a DOS path on the drive that holds it ("" when none does).
std::string toDosPath(const std::filesystem::path& linuxPath);

// The one door for paths that a user types into a file or folder field or gives as a switch's
// value: "/srv/tree.ged", "~/tree.ged" and "TEXT/tree.ged" become drive paths; a DOS path
// ("C:\X.GED", "X.GED", "..\X") is returned as it stands.
std::string fromUserPath(std::string_view typed);

}  // namespace tolbrix::platform
