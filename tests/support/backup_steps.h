// The steps that the backup journeys share: the example genealogy's files as they stand, and the
// way from the main menu into the menu of backups.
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

}  // namespace tolbrix::testing
