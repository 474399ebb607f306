// The program on a full disk: no file may grow, as on a disk without a free cluster. A save
// that cannot be written says so and is not reported as done, nothing that was saved before is
// lost, and the genealogy opens at the next start with room again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"
#include "support/backup_steps.h"
#include "support/file_bytes.h"
#include "support/print_steps.h"
#include "support/small_disk.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExample = "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE";

// A fresh installation, laid out by a first start that is left again.
void layOut(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

TEST(FullDisk, ASavedPersonThatCannotBeWrittenIsReportedAndNothingElseIsLost) {
  Journey first(englishStart());
  ASSERT_NO_FATAL_FAILURE(layOut(first));
  const fs::path data = first.home() / "TOLBRIX" / "GB" / "DATA";
  const GenealogyState before = checkGenealogy(first.home(), kExample);
  const auto persons = fs::file_size(data / "EXAMPLE.PER");
  {
    Journey journey(withFileSizeLimit(englishStart(), persons), first.home());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    ASSERT_NO_FATAL_FAILURE(enterPerson(journey, "NOROOM"));
    ASSERT_TRUE(journey.waitFor("The record was not saved"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    const std::string contents = std::to_string(before.persons) + " persons";
    EXPECT_NE(journey.screen().find(contents), std::string::npos) << journey.screen();
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  NextStart next;
  ASSERT_NO_FATAL_FAILURE(startsAgain(first.home(), &next));
  EXPECT_FALSE(next.rebuiltIndexes) << "a failed save leaves the files as they were";
  const GenealogyState after = checkGenealogy(first.home(), kExample);
  EXPECT_TRUE(after.opened && after.problems.empty()) << describe(after);
  EXPECT_EQ(after.persons, before.persons);
  EXPECT_EQ(after.surnames, before.surnames);
}

// The text search of the person list marks its finds in a swap array, whose work file cannot
// grow: the search is stopped with a message that names the file, the program goes on and can
// search again, and no work file stays behind.
TEST(FullDisk, AWorkFileThatCannotGrowStopsTheJobAndNotTheProgram) {
  Journey first(englishStart());
  ASSERT_NO_FATAL_FAILURE(layOut(first));
  const fs::path temp = first.home() / "TOLBRIX" / "TEMP";
  {
    Journey journey(withFileSizeLimit(englishStart(), 4096), first.home());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
      journey.press("p");
      ASSERT_TRUE(journey.waitFor("Records:"));
      journey.press("s");
      ASSERT_TRUE(journey.waitFor("Text search"));
      journey.press("t");
      ASSERT_TRUE(journey.waitFor("Find this text"));
      journey.type("Zo\u00eb");
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("There is no room left on the disk for the work file")) << attempt;
      EXPECT_NE(journey.screen().find("C:\\TOLBRIX\\TEMP\\ARRAY"), std::string::npos) << journey.screen();
      EXPECT_NE(journey.screen().find("The job was stopped before its end."), std::string::npos);
      journey.press("Enter");
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu")) << attempt;
      for (const auto& entry : fs::directory_iterator(temp))
        EXPECT_NE(entry.path().filename().string().rfind("ARRAY", 0), 0u) << entry.path();
    }
    ASSERT_TRUE(leaveDecliningBackup(journey));
    EXPECT_EQ(journey.exitStatus(), 0);
  }
  ASSERT_NO_FATAL_FAILURE(startsAgain(first.home()));
}

std::vector<std::string> filesNamed(const fs::path& folder, const std::string& stem) {
  std::vector<std::string> extensions;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().stem() == stem) extensions.push_back(entry.path().extension().string());
  std::sort(extensions.begin(), extensions.end());
  return extensions;
}

// A rename on a full disk renames nothing: with no room for its mark it does not begin; with
// room for the mark and none for the catalogue the files take their old names back. Either way
// the catalogue still finds the genealogy and the next start opens it with all its persons.
TEST(FullDisk, ARenameThatCannotBeSavedRenamesNothing) {
  const struct {
    bool roomForTheMark;
    const char* said;
  } cases[] = {{false, "No room on the disk to begin; nothing has been renamed."},
               {true, "The catalogue was not saved; nothing has been renamed."}};
  for (const auto& c : cases) {
    Journey first(englishStart());
    ASSERT_NO_FATAL_FAILURE(layOut(first));
    const fs::path data = first.home() / "TOLBRIX" / "GB" / "DATA";
    const fs::path catalogue = first.home() / "TOLBRIX" / "GB" / "TOLBRIX.CAT";
    // A long description makes the catalogue longer than the mark, which then fits in its room.
    if (c.roomForTheMark)
      std::ofstream(catalogue, std::ios::binary | std::ios::app)
          << "DATA\\SPARE," << std::string(400, 'x') << "\r\n";
    const std::string catalogueBefore = bytesOf(catalogue);
    const GenealogyState before = checkGenealogy(first.home(), kExample);
    {
      // Room for no file as long as the catalogue with the new name, or as the mark.
      const std::uint64_t room = c.roomForTheMark ? fs::file_size(catalogue) : 100;
      Journey journey(withFileSizeLimit(englishStart(), room), first.home());
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      journey.press("f");
      ASSERT_TRUE(journey.waitFor("Rename a genealogy"));
      journey.press("r");
      // Closing it, the lists and marks find room only beside the longer catalogue.
      const auto shown = [&](const char* text) { return journey.screen().find(text) != std::string::npos; };
      ASSERT_TRUE(journey.waitUntil(
          [&] { return shown("The lists and marks cannot be saved") || shown("Genealogies"); },
          "the closing"));
      if (shown("The lists and marks cannot be saved")) journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("DATA\\EXAMPLE"));
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("New name:"));
      journey.press("Ctrl+End");
      journey.type("EXRENAME");
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("Rename all its files"));
      journey.press("y");
      journey.press("Enter");
      if (c.roomForTheMark) {
        ASSERT_TRUE(journey.waitFor("The changes could not be saved in"));
        journey.press("Enter");
      }
      ASSERT_TRUE(journey.waitFor(c.said)) << c.said;
      EXPECT_TRUE(filesNamed(data, "EXRENAME").empty());
      EXPECT_GE(filesNamed(data, "EXAMPLE").size(), 7u);
      EXPECT_EQ(bytesOf(catalogue), catalogueBefore);
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("Rename a genealogy"));
      EXPECT_FALSE(fs::exists(catalogue.parent_path() / "RENAMING.MRK"));
    }
    const GenealogyState after = checkGenealogy(first.home(), kExample);
    EXPECT_TRUE(after.opened) << describe(after);
    EXPECT_EQ(after.persons, before.persons);
  }
}

// The search tool's folder without room: the file that the disk refused is named, none of the
// genealogy's search files stays, the tool's list is not told of them, and the count says that
// they are missing rather than where the search tool finds them.
TEST(FullDisk, SearchFilesThatFindNoRoomAreCalledMissingAndNoneStays) {
  Journey first(englishStart());
  ASSERT_NO_FATAL_FAILURE(layOut(first));
  const fs::path tool = first.home() / "TOLBRIX" / "TQZOEK";
  const fs::path settings = first.home() / "TOLBRIX" / "TQZOEK.INI";
  const bool hadSettings = fs::exists(settings);
  const std::string settingsBefore = hadSettings ? bytesOf(settings) : std::string();
  fs::create_directories(tool);  // made by the first search files otherwise
  const SmallDisk disk(tool, "4k");
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a memory file system";
  disk.fill();
  Journey journey(englishStart(), first.home());
  ASSERT_NO_FATAL_FAILURE(openBackupMenu(journey));
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("For the open genealogy"));
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("Cannot write C:\\TOLBRIX\\TQZOEK\\EXAMPLE.PZ1")) << journey.screen();
  EXPECT_TRUE(onScreen(journey, "Perhaps the disk is full or no longer there.")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Search files written: 0")) << journey.screen();
  EXPECT_TRUE(onScreen(journey, "Not every search file could be written; some are missing."))
      << journey.screen();
  EXPECT_FALSE(onScreen(journey, "The search tool finds them")) << journey.screen();
  for (const auto& entry : fs::directory_iterator(tool))
    EXPECT_NE(entry.path().extension().string().rfind(".PZ", 0), 0u) << entry.path() << " stayed";
  EXPECT_EQ(fs::exists(settings), hadSettings);
  if (hadSettings) {
    EXPECT_EQ(bytesOf(settings), settingsBefore);
  }
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
