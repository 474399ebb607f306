// Backups as a user makes them, in an installation of its own: from the main menu into a
// folder, and the offer at leaving, which comes after a change and not after none.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// lhasa gives the names of a DOS archive in lower case.
fs::path withAnyCase(const fs::path& folder, const std::string& name) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string found = entry.path().filename().string();
    for (char& c : found) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (found == name) return entry.path();
  }
  return folder / name;
}

const char* const kExampleFiles[] = {"EXAMPLE.DEF", "EXAMPLE.PER", "EXAMPLE.REL", "EXAMPLE.MEM",
                                     "EXAMPLE.IXP"};

// The genealogy's files as a change leaves them: newer than their definition file.
void changeTheExample(const fs::path& data) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
  fs::last_write_time(data / "EXAMPLE.DEF", old);
}

// Unpacks an archive with an outside program into a fresh folder.
void unpackWith(const std::string& command, const fs::path& archive, const fs::path& into) {
  fs::create_directories(into);
  const std::string line =
      "cd '" + into.string() + "' && " + command + " '" + archive.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(line.c_str()), 0) << line;
}

// From the main menu, the example backed up from the list into the folder typed, until the main
// menu stands again.
void backUpTheExampleInto(Journey& journey, const std::string& typed, const fs::path& archive) {
  ASSERT_TRUE(journey.waitFor("Main menu"));
  ASSERT_TRUE(journey.waitFor("Utilities"));
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Backup and restore"));
  journey.press("b");
  ASSERT_TRUE(journey.waitFor("Back up genealogies from a list"));
  journey.press("l");
  ASSERT_TRUE(journey.waitFor("Do you want to back up"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Continue"));
  ASSERT_TRUE(journey.waitFor("EXAMPLE"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Which folder does the backup go to?"));
  journey.type(typed);
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return fs::exists(archive) && journey.row(1).find("Main menu") != std::string::npos &&
               journey.screen().find("Esc interrupts the backup") == std::string::npos;
      },
      "the main menu again, after the backup"));
}

TEST(BackupJourney, BackupIntoAFolderUnpacksByteForByteAndLeavingThenOffersNothing) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path archive = journey.home() / "SAVE" / "EXAMPLE.LZH";
  ASSERT_NO_FATAL_FAILURE(backUpTheExampleInto(journey, "C:\\SAVE", archive));

  // The stamp counts as a change for as long as it is not in the past, by the clock the program
  // reads: whole seconds of time(), which may lag the file clock by a few milliseconds.
  const fs::path definition = journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.DEF";
  const auto stampSeconds = [&] {
    const auto stamp = fs::last_write_time(definition);
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        fs::file_time_type::clock::to_sys(stamp));
    return std::chrono::system_clock::to_time_t(system);
  };
  ASSERT_TRUE(journey.waitUntil([&] { return std::time(nullptr) > stampSeconds(); },
                                "the backup's stamp to lie in the past"));
  const std::size_t shownBefore = journey.output().size();
  journey.press("l");  // leave: nothing changed since the backup
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_EQ(journey.output().find("Do you want to back up", shownBefore), std::string::npos);

  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const TempFolder unpacked;
  unpackWith("lhasa -x", archive, unpacked / "lhasa");
  unpackWith("bsdtar -xf", archive, unpacked / "bsdtar");
  for (const char* tool : {"lhasa", "bsdtar"}) {
    for (const char* name : kExampleFiles)
      EXPECT_EQ(bytesOf(withAnyCase(unpacked / tool, name)), bytesOf(data / name)) << tool << " " << name;
    EXPECT_NE(bytesOf(withAnyCase(unpacked / tool, "TOLBRIX.PBI")).find("filename="), std::string::npos)
        << tool;
  }
}

TEST(BackupJourney, AFolderTypedAsALinuxPathIsMadeInTheCaseItWasTyped) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path folder = journey.home() / "saved trees";
  ASSERT_NO_FATAL_FAILURE(backUpTheExampleInto(journey, folder.string(), folder / "EXAMPLE.LZH"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

TEST(BackupJourney, LeavingAfterAChangeOffersTheBackup) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  changeTheExample(journey.home() / "TOLBRIX" / "GB" / "DATA");
  journey.press("l");
  ASSERT_TRUE(journey.waitFor("Do you want to back up the genealogies that have changed?"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_TRUE(fs::exists(journey.home() / "TOLBRIX" / "GB" / "TOLBRIX.CFG"));
  EXPECT_FALSE(fs::exists(journey.home() / "TEMP" / "BACKUP"));
}

// Making the search files from a list is called so on its screen, and the list of genealogies
// stands alone on it, the window of the catalogue's scan gone.
TEST(BackupJourney, TheSearchFilesScreenIsTitledForThemAndShowsItsListAlone) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Backup and restore"));
  journey.press("b");
  ASSERT_TRUE(journey.waitFor("Files for the search tool"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("For genealogies from a list"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Choose the genealogies for the search files:"));
  ASSERT_TRUE(journey.waitFor("Continue"));
  EXPECT_NE(journey.row(1).find("Writing the files for the search tool"), std::string::npos)
      << journey.row(1);
  EXPECT_EQ(journey.screen().find("Making a backup"), std::string::npos) << journey.screen();
  const std::string empty = "│" + std::string(78, ' ') + "│";
  for (int row = 4; row <= 10; ++row) EXPECT_EQ(journey.row(row), empty) << row << "\n" << journey.screen();
}

}  // namespace
}  // namespace tolbrix::testing
