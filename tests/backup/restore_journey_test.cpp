// Restores as a user makes them: a genealogy backed up from the main menu, partly deleted and
// brought back byte for byte; a cut archive that is refused and changes nothing; and the files of
// the search tool written for the open genealogy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/backup_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

void backToTheMainMenu(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.row(1).find("Main menu") != std::string::npos &&
               journey.screen().find("Esc = back") == std::string::npos;
      },
      "the main menu again"));
}

TEST(RestoreJourney, ADeletedGenealogyComesBackAndACutArchiveChangesNothing) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const fs::path archive = journey.home() / "SAVE" / "EXAMPLE.LZH";
  ASSERT_NO_FATAL_FAILURE(backUpInto(journey, "C:\\SAVE", archive));
  backToTheMainMenu(journey);
  const auto before = exampleFilesOf(data);
  ASSERT_GE(before.size(), 5u);

  fs::remove(data / "EXAMPLE.PER");
  fs::remove(data / "EXAMPLE.MEM");
  restoreFrom(journey, "C:\\SAVE");
  ASSERT_TRUE(journey.waitFor("Continue"));
  ASSERT_TRUE(journey.waitFor("EXAMPLE"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Restore into:"));
  journey.press("Enter");
  backToTheMainMenu(journey);
  EXPECT_EQ(exampleFilesOf(data), before);
  EXPECT_TRUE(fs::exists(archive));
  EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "TEMP" / "BACKUP"));

  fs::create_directories(journey.home() / "CUT");
  {
    std::ofstream cut(journey.home() / "CUT" / "EXAMPLE.LZH", std::ios::binary);
    cut << bytesOf(archive).substr(0, 2000);
  }
  restoreFrom(journey, "C:\\CUT");
  ASSERT_TRUE(journey.waitFor("Continue"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Restore into:"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Stop restoring"));
  journey.press("Enter");
  backToTheMainMenu(journey);
  EXPECT_EQ(exampleFilesOf(data), before);
  EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "TEMP" / "BACKUP"));

  openBackupMenu(journey);
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("For the open genealogy"));
  journey.press("o");
  const fs::path persons = journey.home() / "TOLBRIX" / "TQZOEK" / "EXAMPLE.PZ1";
  ASSERT_TRUE(journey.waitUntil(
      [&] { return fs::exists(persons) && fs::exists(persons.parent_path() / "EXAMPLE.PZ2"); },
      "the search files"));
  backToTheMainMenu(journey);
  const std::string lines = bytesOf(persons);
  EXPECT_TRUE(lines.starts_with("#TOLBRIX# ")) << lines.substr(0, 80);
  EXPECT_NE(lines.find("\r\n1,"), std::string::npos) << lines.substr(0, 300);
  // The restore stamped the genealogy now, so leaving within the second still offers a backup.
  journey.press("l");
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.exitStatus() >= 0 ||
               journey.screen().find("Do you want to back up") != std::string::npos;
      },
      "the end or the backup question"));
  if (journey.exitStatus() < 0) journey.press("Esc");
  ASSERT_TRUE(journey.waitForExit());
}

}  // namespace
}  // namespace tolbrix::testing
