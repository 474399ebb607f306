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

  // Backs the open genealogy up over the drive's volumes, each moved aside when the next one
  // is asked for, and counts them.
  void backUpOverVolumes(Journey& journey, int& volumes) {
    openBackupMenu(journey);
    journey.press("o");
    ASSERT_TRUE(journey.waitFor("(Y/N)"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Drive A:"));
    journey.press("Enter");
    volumes = 1;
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
  }

  // Starts the restore from the drive, whose first volume is in it, into the folder proposed.
  void restoreFromTheDrive(Journey& journey) {
    moveAll(volume(1), drive());
    openBackupMenu(journey);
    journey.press("r");
    ASSERT_TRUE(journey.waitFor("Drive A:"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Continue"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Restore into:"));
    journey.press("Enter");
  }

  // Puts each later volume in as it is asked for, up to the last one.
  void insertVolumesUpTo(Journey& journey, int last) {
    for (int v = 2; v <= last; ++v) {
      ASSERT_TRUE(journey.waitFor("Insert volume " + std::to_string(v) + ", in A:"));
      moveAll(drive(), volume(v - 1));
      moveAll(volume(v), drive());
      journey.press("Enter");
    }
  }

  // Restores from the drive up to the last volume, and gives up on the one more asked for.
  void giveUpAfterTheLastVolume(Journey& journey, int volumes) {
    ASSERT_NO_FATAL_FAILURE(restoreFromTheDrive(journey));
    ASSERT_NO_FATAL_FAILURE(insertVolumesUpTo(journey, volumes));
    ASSERT_TRUE(journey.waitFor("Insert volume " + std::to_string(volumes + 1)));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("The rest of the backup is missing."));
  }

  TempFolder home;
};

TEST_F(SplitBackupJourney, ABackupSplitOverVolumesRestoresByteForByte) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80}, home.path());
  ASSERT_TRUE(journey.waitFor("Main menu"));
  int volumes = 0;
  ASSERT_NO_FATAL_FAILURE(backUpOverVolumes(journey, volumes));

  const auto before = exampleFilesOf(data());
  fs::remove(data() / "EXAMPLE.PER");
  fs::remove(data() / "EXAMPLE.MEM");
  ASSERT_NO_FATAL_FAILURE(restoreFromTheDrive(journey));
  ASSERT_NO_FATAL_FAILURE(insertVolumesUpTo(journey, volumes));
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

// The last volume cut short: the restore asks for one more, and Esc there says how much of the
// backup the volumes held; unpacking that part restores what came out whole and says what was
// lost, and declining it changes nothing.
TEST_F(SplitBackupJourney, ACutLastVolumeSaysWhatIsMissingAndKeepsWhatIsWhole) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80}, home.path());
  ASSERT_TRUE(journey.waitFor("Main menu"));
  int volumes = 0;
  ASSERT_NO_FATAL_FAILURE(backUpOverVolumes(journey, volumes));
  const fs::path last = volume(volumes) / ("EXAMPLE.PB" + std::to_string(volumes));
  const auto time = fs::last_write_time(last);
  fs::resize_file(last, fs::file_size(last) / 2);
  fs::last_write_time(last, time);
  const auto before = exampleFilesOf(data());

  ASSERT_NO_FATAL_FAILURE(giveUpAfterTheLastVolume(journey, volumes));
  const std::string question = journey.screen();
  EXPECT_NE(question.find("Volumes read: " + std::to_string(volumes)), std::string::npos) << question;
  EXPECT_NE(question.find("Bytes of the backup on them: "), std::string::npos) << question;
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Stop restoring"));
  journey.type("n");
  journey.press("Enter");
  // The cut cost only the end of the backup: the genealogy came out whole, and the user learns
  // where the backup breaks off.
  ASSERT_TRUE(journey.waitFor("Replace the genealogy"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("but the genealogy came out of it whole"));
  const std::string told = journey.screen();
  for (const char* line : {"Restored into C:\\TOLBRIX\\GB\\DATA\\", "EXAMPLE.PER, EXAMPLE.REL",
                           "Lost from the backup:", "TOLBRIX.PBI",
                           "The backup breaks off in TOLBRIX.PBI; what followed is lost."})
    EXPECT_NE(told.find(line), std::string::npos) << line << "\n" << told;
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return atMainMenu(journey); }, "the main menu"));
  for (const char* name : {"EXAMPLE.DEF", "EXAMPLE.MEM", "EXAMPLE.PER", "EXAMPLE.REL"})
    EXPECT_EQ(bytesOf(data() / name), before.at(name)) << name;
  moveAll(drive(), volume(volumes));
  const auto restored = exampleFilesOf(data());

  ASSERT_NO_FATAL_FAILURE(giveUpAfterTheLastVolume(journey, volumes));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Nothing has been deleted or changed."));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return atMainMenu(journey); }, "the main menu"));
  EXPECT_EQ(exampleFilesOf(data()), restored);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
