// The steps that the backup journeys share: the example genealogy's files as they stand, the
// way from the main menu into the menu of backups, a backup of the open genealogy into a folder,
// and the start of a restore from one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/file_bytes.h"
#include "support/journey.h"

namespace tolbrix::testing {

// The bytes of every file of the example genealogy in the folder, by file name.
inline std::map<std::string, std::string> exampleFilesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().stem() == "EXAMPLE") files[entry.path().filename().string()] = bytesOf(entry.path());
  return files;
}

inline void openBackupMenu(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Utilities"));
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Backup and restore"));
  journey.press("b");
  ASSERT_TRUE(journey.waitFor("Restore a backup"));
}

// Backs the open genealogy up into the folder (a drive path, "C:\\SAVE") and waits for the
// archive to appear there.
inline void backUpInto(Journey& journey, const std::string& folder, const std::filesystem::path& archive) {
  openBackupMenu(journey);
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("(Y/N)"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Which folder does the backup go to?"));
  journey.type(folder);
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return std::filesystem::exists(archive); }, "the archive"));
}

// Starts a restore from the folder, whose name the source field may remember already.
inline void restoreFrom(Journey& journey, const std::string& folder) {
  openBackupMenu(journey);
  journey.press("r");
  ASSERT_TRUE(journey.waitFor("Which folder is the backup restored from?"));
  journey.press("Ctrl+End");
  journey.press("Ctrl+Home");
  journey.type(folder);
  journey.press("Enter");
}

}  // namespace tolbrix::testing
