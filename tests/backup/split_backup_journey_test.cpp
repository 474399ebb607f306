// A backup split over the volumes of a small removable drive, as a user makes and restores it:
// each volume taken out of the drive when the program asks for the next one, and put back in
// turn when the restore asks for it; the genealogy comes back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/backup_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// Moving keeps the files' times, by which the restore tells the pieces of one set.
void moveAll(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    fs::rename(entry.path(), to / entry.path().filename());
}

class SplitBackupJourney : public ::testing::Test {
 protected:
  SplitBackupJourney() {
    fs::create_directories(drive());
    home.write("devices.ini",
               "[Drive A]\nPath=" + drive().string() + "\nRemovable=yes\nCapacity=4096\nCluster=512\n");
  }

  fs::path drive() const { return home / "floppy"; }
  fs::path volume(int v) const { return home / ("volume" + std::to_string(v)); }
  fs::path data() const { return home / "TOLBRIX" / "GB" / "DATA"; }

  static bool atMainMenu(Journey& journey) {
    return journey.row(1).find("Main menu") != std::string::npos &&
           journey.screen().find("Esc interrupts the backup") == std::string::npos;
  }

  TempFolder home;
};

TEST_F(SplitBackupJourney, ABackupSplitOverVolumesRestoresByteForByte) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80}, home.path());
  ASSERT_TRUE(journey.waitFor("Main menu"));
  openBackupMenu(journey);
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("(Y/N)"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Drive A:"));
  journey.press("Enter");
  int volumes = 1;
  for (;;) {
    const std::string next = "Insert volume " + std::to_string(volumes + 1);
    ASSERT_TRUE(journey.waitUntil(
        [&] { return journey.screen().find(next) != std::string::npos || atMainMenu(journey); },
        "the next volume asked for, or the end of the backup"));
    moveAll(drive(), volume(volumes));
    if (atMainMenu(journey)) break;
    ++volumes;
    journey.press("Enter");
  }
  ASSERT_GE(volumes, 2);
  EXPECT_TRUE(fs::exists(volume(1) / "EXAMPLE.PB"));
  EXPECT_TRUE(fs::exists(volume(volumes) / ("EXAMPLE.PB" + std::to_string(volumes))));

  const auto before = exampleFilesOf(data());
  fs::remove(data() / "EXAMPLE.PER");
  fs::remove(data() / "EXAMPLE.MEM");
  moveAll(volume(1), drive());
  openBackupMenu(journey);
  journey.press("r");
  ASSERT_TRUE(journey.waitFor("Drive A:"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Continue"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Restore into:"));
  journey.press("Enter");
  for (int v = 2; v <= volumes; ++v) {
    ASSERT_TRUE(journey.waitFor("Insert volume " + std::to_string(v) + ", in A:"));
    moveAll(drive(), volume(v - 1));
    moveAll(volume(v), drive());
    journey.press("Enter");
  }
  // The files left beside the deleted ones are newer than the backup, so the restore asks.
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.screen().find("Replace the genealogy") != std::string::npos || atMainMenu(journey);
      },
      "the replace question or the end"));
  if (!atMainMenu(journey)) {
    journey.press("y");
    journey.press("Enter");
  }
  ASSERT_TRUE(journey.waitUntil([&] { return atMainMenu(journey); }, "the main menu after the restore"));
  EXPECT_EQ(exampleFilesOf(data()), before);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
