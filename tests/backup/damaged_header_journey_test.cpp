// A backup with one bit flipped in a header, restored as a user restores it: the archiver calls
// it damaged, and going on past the damage tells what the backup lost and keeps the genealogy
// whole, as for a backup that was cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archiver/lha/reader.h"
#include "support/backup_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// The backup's bytes with one bit flipped, `into` bytes into the header of the entry of that name.
std::string flippedInHeader(const fs::path& archive, const std::string& entry, std::size_t into, int bit) {
  archiver::LhaReader reader;
  EXPECT_EQ(reader.Open(archive), archiver::OpenResult::Opened);
  std::string bytes = bytesOf(archive);
  for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
    reader.ReadHeader(index);
    if (reader.Current().name != entry) continue;
    const auto at = static_cast<std::size_t>(reader.Current().position) + into;
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
    return bytes;
  }
  ADD_FAILURE() << entry << " is not in " << archive;
  return bytes;
}

void waitForTheMainMenu(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.row(1).find("Main menu") != std::string::npos &&
               journey.screen().find("Esc = back") == std::string::npos;
      },
      "the main menu again"));
}

// Restores the damaged set in C:\FLIPPED into the folder proposed and goes on past the damage.
void restorePastTheDamage(Journey& journey) {
  restoreFrom(journey, "C:\\FLIPPED");
  ASSERT_TRUE(journey.waitFor("Continue"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Restore into:"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Stop restoring"));
  journey.type("n");
  journey.press("Enter");
}

void expectLines(const std::string& screen, std::initializer_list<const char*> lines) {
  for (const char* line : lines) EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
}

// The packed size of the relation file flipped: before, the restore asked to replace the
// genealogy and lost the sort indexes and the information file without a word. A flip in the
// first header leaves nothing to restore. A flipped time in the last sort index's header:
// before, the genealogy was restored silently with the wrong time.
TEST(DamagedHeaderJourney, ARestoreSaysWhatTheBackupLostAndKeepsTheGenealogyWhole) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const fs::path archive = journey.home() / "SAVE" / "EXAMPLE.LZH";
  ASSERT_NO_FATAL_FAILURE(backUpInto(journey, "C:\\SAVE", archive));
  waitForTheMainMenu(journey);
  const auto before = exampleFilesOf(data);
  fs::create_directories(journey.home() / "FLIPPED");
  const auto flip = [&](const std::string& entry, std::size_t into, int bit) {
    std::ofstream(journey.home() / "FLIPPED" / "EXAMPLE.LZH", std::ios::binary | std::ios::trunc)
        << flippedInHeader(archive, entry, into, bit);
  };

  flip("EXAMPLE.REL", 8, 0);
  ASSERT_NO_FATAL_FAILURE(restorePastTheDamage(journey));
  ASSERT_TRUE(journey.waitFor("not in the backup whole"));
  expectLines(journey.screen(), {"These files of the genealogy are not in the backup whole:", "EXAMPLE.REL",
                                 "Unpacked whole and kept in C:\\TOLBRIX\\TEMP\\UNPACKED\\EXAMPLE\\",
                                 "The backup breaks off after EXAMPLE.PER; what followed is lost."});
  journey.press("Enter");
  waitForTheMainMenu(journey);
  EXPECT_EQ(exampleFilesOf(data), before);

  flip("EXAMPLE.DEF", 30, 0);  // in the first header, the links between its extension headers
  ASSERT_NO_FATAL_FAILURE(restorePastTheDamage(journey));
  ASSERT_TRUE(journey.waitFor("not in the backup whole"));
  expectLines(journey.screen(), {"EXAMPLE.DEF", "No file came out of the backup whole.",
                                 "No file in the backup could be read."});
  journey.press("Enter");
  waitForTheMainMenu(journey);
  EXPECT_EQ(exampleFilesOf(data), before);

  flip("EXAMPLE.X21", 17, 3);
  ASSERT_NO_FATAL_FAILURE(restorePastTheDamage(journey));
  ASSERT_TRUE(journey.waitFor("Replace the genealogy"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("but the genealogy came out of it whole"));
  expectLines(journey.screen(), {"Restored into C:\\TOLBRIX\\GB\\DATA\\",
                                 "The backup breaks off after EXAMPLE.X11; what followed is lost."});
  journey.press("Enter");
  waitForTheMainMenu(journey);
  for (const char* name : {"EXAMPLE.DEF", "EXAMPLE.MEM", "EXAMPLE.PER", "EXAMPLE.REL", "EXAMPLE.X11"})
    EXPECT_EQ(bytesOf(data / name), before.at(name)) << name;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
