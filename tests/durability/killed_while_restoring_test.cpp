// The program killed while it restores a backup over the open genealogy, and the same restore on
// a full disk: the archive stays whole, the next start opens a genealogy whose index fits its
// records, and a restore that cannot be written says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"
#include "support/backup_steps.h"
#include "support/file_bytes.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExample = "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE";

void backToTheMainMenu(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onTheMainMenu(journey) && journey.screen().find("Esc = back") == std::string::npos; },
      "the main menu again"));
}

// Backs the example up into C:\SAVE and returns the archive.
fs::path backUp(Journey& journey) {
  const fs::path archive = journey.home() / "SAVE" / "EXAMPLE.LZH";
  backUpInto(journey, "C:\\SAVE", archive);
  backToTheMainMenu(journey);
  return archive;
}

// A person entered after the backup, so that the restore has something to replace.
void enterALaterPerson(Journey& journey) {
  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Tab next field"));
  journey.type("AFTERBACKUP");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.type("y");
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
}

void chooseTheBackup(Journey& journey) {
  ASSERT_NO_FATAL_FAILURE(restoreFrom(journey, "C:\\SAVE"));
  ASSERT_TRUE(journey.waitFor("Continue"));
  ASSERT_TRUE(journey.waitFor("EXAMPLE"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Restore into:"));
  journey.press("Enter");
}

void startRestore(Journey& journey) {
  ASSERT_NO_FATAL_FAILURE(chooseTheBackup(journey));
  ASSERT_TRUE(journey.waitFor("Replace the genealogy (Y/N)?"));
  journey.type("y");
  journey.press("Enter");
}

TEST(KilledWhileRestoring, KeepsTheArchiveAndStartsAgainWithAGenealogyThatFits) {
  for (const std::uint32_t seed : durabilitySeeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Journey journey(englishStart());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    const fs::path archive = backUp(journey);
    ASSERT_FALSE(HasFatalFailure());
    const std::string packed = bytesOf(archive);
    ASSERT_NO_FATAL_FAILURE(enterALaterPerson(journey));
    ASSERT_NO_FATAL_FAILURE(startRestore(journey));

    killAfterAWhile(journey, random, std::chrono::milliseconds(150));

    NextStart next;
    ASSERT_NO_FATAL_FAILURE(startsAgain(journey.home(), &next));
    EXPECT_EQ(bytesOf(archive), packed);
    const GenealogyState example = checkGenealogy(journey.home(), kExample);
    EXPECT_TRUE(example.opened && example.problems.empty()) << describe(example);
    // The old genealogy with the person entered after the backup, or the backup's without.
    EXPECT_TRUE(example.persons == 59 || example.persons == 60) << describe(example);
  }
}

TEST(FullDisk, ARestoreWithoutRoomSaysSoAndLeavesTheGenealogyWhole) {
  Journey first(englishStart());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  backUp(first);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NO_FATAL_FAILURE(enterALaterPerson(first));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const fs::path persons = first.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.PER";
  const std::string before = bytesOf(persons);
  {
    // Room for small files only: the genealogy's records do not fit.
    Journey journey(withFileSizeLimit(englishStart(), 4096), first.home());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    ASSERT_NO_FATAL_FAILURE(chooseTheBackup(journey));
    ASSERT_TRUE(journey.waitFor("A file could not be read or written."));
    EXPECT_EQ(journey.screen().find("not a backup"), std::string::npos) << journey.screen();
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  ASSERT_NO_FATAL_FAILURE(startsAgain(first.home()));
  EXPECT_EQ(bytesOf(persons), before);
  const GenealogyState example = checkGenealogy(first.home(), kExample);
  EXPECT_TRUE(example.opened && example.problems.empty()) << describe(example);
  EXPECT_EQ(example.persons, 60);
}

}  // namespace
}  // namespace tolbrix::testing
