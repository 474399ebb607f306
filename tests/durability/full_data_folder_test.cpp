// The genealogy's own folder on a disk of its own that fills up while the genealogy is open:
// closing it must still leave its lists and marks (the index-information file) on the disk, so
// that the next start neither rebuilds the sort indexes nor loses what they were. The small
// disk is a memory file system, which needs the right to mount one; without it the test is
// skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "durability/durability_steps.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// A small disk mounted over a folder, with the folder's files copied onto it.
class SmallDisk {
 public:
  SmallDisk(const fs::path& folder, const std::string& size) : folder_(folder) {
    fs::rename(folder_, saved());
    fs::create_directory(folder_);
    const std::string mount =
        "mount -t tmpfs -o size=" + size + " tmpfs '" + folder_.string() + "' 2>/dev/null";
    mounted_ = std::system(mount.c_str()) == 0;
    if (mounted_) {
      fs::copy(saved(), folder_, fs::copy_options::recursive);
    } else {
      fs::remove(folder_);
      fs::rename(saved(), folder_);
    }
  }
  ~SmallDisk() {
    if (!mounted_) return;
    (void)std::system(("umount '" + folder_.string() + "'").c_str());
    fs::remove_all(saved());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }

  // Writes until the disk refuses another byte.
  void fill() const {
    std::ofstream filler(folder_ / "FILLER.BIN", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
    std::ofstream crumbs(folder_ / "CRUMBS.BIN", std::ios::binary);
    while (crumbs.put('x') && crumbs.flush()) {
    }
  }
  void empty() const {
    fs::remove(folder_ / "FILLER.BIN");
    fs::remove(folder_ / "CRUMBS.BIN");
  }

 private:
  fs::path saved() const { return folder_.string() + ".before"; }

  fs::path folder_;
  bool mounted_ = false;
};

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
