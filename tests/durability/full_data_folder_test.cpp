// The genealogy's own folder on a disk of its own that fills up while the genealogy is open:
// closing it must still leave its lists and marks (the index-information file) on the disk, so
// that the next start neither rebuilds the sort indexes nor loses what they were. The small
// disk is a memory file system, which needs the right to mount one; without it the test is
// skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "durability/durability_steps.h"
#include "support/file_bytes.h"
#include "support/small_disk.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::size_t> genealogyFiles(const fs::path& data) {
  std::map<std::string, std::size_t> files = filesWithHashes(data);
  // The sort indexes are the program's to rewrite; the lists and marks that vouch for them stay.
  for (const char* rewritten : {"EXAMPLE.X11", "EXAMPLE.X21", "FILLER.BIN", "CRUMBS.BIN"})
    files.erase(rewritten);
  return files;
}

TEST(FullDataFolder, LeavingKeepsTheListsAndMarksOfTheSortIndexes) {
  Journey first(englishStart());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const fs::path data = first.home() / "TOLBRIX" / "GB" / "DATA";
  const auto before = genealogyFiles(data);
  ASSERT_TRUE(before.contains("EXAMPLE.IXI"));
  {
    const SmallDisk disk(data, "1m");
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a memory file system";
    {
      Journey journey(englishStart(), first.home());
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      disk.fill();
      ASSERT_TRUE(leaveDecliningBackup(journey));
      EXPECT_EQ(journey.exitStatus(), 0);
    }
    disk.empty();
    EXPECT_EQ(genealogyFiles(data), before) << "every file of the genealogy as it was";
    NextStart next;
    ASSERT_NO_FATAL_FAILURE(startsAgain(first.home(), &next));
    EXPECT_FALSE(next.rebuiltIndexes);
  }
}

}  // namespace
}  // namespace tolbrix::testing
