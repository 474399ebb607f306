#include "platform/files/folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "drive_fixture.h"
#include "platform/files/file.h"
#include "platform/files/names.h"

namespace tolbrix::platform {
namespace {

using Folders = DriveT;

TEST(Names, MatchDosPatterns) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"TREE", "*.*", true},       {"TREE.PER", "*.*", true},
      {"TREE", "TREE.*", true},    {"tree.per", "TREE.*", true},
      {"X.PB1", "*.PB", false},    {"X.PB", "*.pb", true},
      {"A1.TMP", "A?.TMP", true},  {"AB1.TMP", "A?.TMP", false},
      {"TREE.PER", "TREE", false}, {"\xe9t\xe9.txt", "\xc9T\xc9.*", true},
  };
  for (const auto& [name, pattern, matches] : cases)
    EXPECT_EQ(matchesPattern(name, pattern), matches) << name << " " << pattern;
}

TEST(Names, RoundTripEveryByteThroughUtf8) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(nameFromUtf8(nameToUtf8(all)), all);
  EXPECT_EQ(nameFromUtf8("\xe4\xb8\xad"), "?");
}

TEST_F(Folders, ListSortedWithoutHiddenFiles) {
  for (const char* name : {"b.PER", "A.per", ".hidden.per", "C", "d.txt"}) folder.write(name, "x");
  std::filesystem::create_directory(folder / "sub.per");
  const auto listed = listFolder(dos("*.PER"));
  ASSERT_TRUE(listed);
  std::vector<std::string> names;
  for (const auto& entry : *listed) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.per", "b.PER"}));
  const auto everything = listFolder(dos("*.*"), {true, true, true});
  EXPECT_EQ(everything->size(), 6u);
}

TEST_F(Folders, RenameNeverReplaces) {
  folder.write("old.txt", "1");
  folder.write("taken.txt", "2");
  EXPECT_FALSE(renameFile(dos("OLD.TXT"), dos("TAKEN.TXT")));
  EXPECT_TRUE(renameFile(dos("OLD.TXT"), dos("New.txt")));
  EXPECT_EQ(folder.read("New.txt"), "1");
  EXPECT_TRUE(renameFile(dos("new.txt"), dos("NEW.TXT")));  // a change of case only
  EXPECT_TRUE(std::filesystem::exists(folder / "NEW.TXT"));
}

TEST_F(Folders, CopyKeepsTimeAndRefusesItself) {
  // A scratch copy skips only the wait for the disk: bytes, time and refusals are the same.
  std::string large;
  for (int i = 0; large.size() < 2'500'000; ++i) large += std::to_string(i) + ' ';
  for (const CopyKind kind : {CopyKind::Lasting, CopyKind::Scratch}) {
    SCOPED_TRACE(kind == CopyKind::Lasting ? "lasting" : "scratch");
    folder.write("a.dat", "contents");
    ASSERT_TRUE(setModified(dos("a.dat"), 1'500'000'000));
    EXPECT_TRUE(copyFile(dos("A.DAT"), dos("b.dat"), kind));
    EXPECT_EQ(folder.read("b.dat"), "contents");
    EXPECT_EQ(describe(dos("b.dat"))->modified, 1'500'000'000);
    EXPECT_FALSE(copyFile(dos("a.dat"), dos("A.DAT"), kind));
    EXPECT_EQ(folder.read("a.dat"), "contents");

    // A file larger than what is copied at a time, over the earlier copy, its time set after
    // the last bytes.
    folder.write("large.dat", large);
    ASSERT_TRUE(setModified(dos("large.dat"), 1'600'000'000));
    EXPECT_TRUE(copyFile(dos("LARGE.DAT"), dos("b.dat"), kind));
    EXPECT_EQ(folder.read("b.dat"), large);
    EXPECT_EQ(describe(dos("b.dat"))->modified, 1'600'000'000);
    ASSERT_TRUE(removeFile(dos("b.dat")));
  }
}

TEST_F(Folders, ASecondNameIsTheFileItselfAndNeverOneThatCannotBeRemoved) {
  folder.write("a.dat", "contents");
  ASSERT_TRUE(setModified(dos("a.dat"), 1'500'000'000));
  EXPECT_TRUE(linkFile(dos("A.DAT"), dos("b.dat")));
  EXPECT_EQ(folder.read("b.dat"), "contents");
  EXPECT_EQ(describe(dos("b.dat"))->modified, 1'500'000'000);
  EXPECT_TRUE(removeFile(dos("b.dat")));
  EXPECT_EQ(folder.read("a.dat"), "contents");

  folder.write("taken.dat", "x");
  EXPECT_FALSE(linkFile(dos("a.dat"), dos("taken.dat")));
  EXPECT_EQ(folder.read("taken.dat"), "x");
  EXPECT_FALSE(linkFile(dos("missing.dat"), dos("c.dat")));
  ASSERT_TRUE(setReadOnly(dos("a.dat"), true));
  EXPECT_FALSE(linkFile(dos("a.dat"), dos("c.dat"))) << "read-only";
  ASSERT_TRUE(setReadOnly(dos("a.dat"), false));
  {
    auto open = File::open(dos("a.dat"), {});
    ASSERT_TRUE(open);
    EXPECT_FALSE(linkFile(dos("a.dat"), dos("c.dat"))) << "open";
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "c.dat"));
}

TEST_F(Folders, DeletingALinkKeepsWhatItNames) {
  folder.write("target.dat", "x");
  std::filesystem::create_symlink(folder / "target.dat", folder / "link.dat");
  EXPECT_TRUE(removeFile(dos("LINK.DAT")));
  EXPECT_TRUE(std::filesystem::exists(folder / "target.dat"));
  EXPECT_FALSE(removeFile(dos("missing.dat")));
}

TEST_F(Folders, CreatingManyFilesReadsTheFolderOnce) {
  // Each new name is looked up case-blind first; the kept names make that cheap.
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(replaceWhole(dos("F" + std::to_string(i) + ".TMP"), "x"));
  }
  EXPECT_EQ(listFolder(dos("*.TMP"))->size(), 2000u);
}

// The hidden copy that a program killed while it replaced a file leaves beside it; a process
// that has ended and one that runs give the two sides.
TEST_F(Folders, AbandonedCopiesOfAReplacedFileGoAndThoseOfARunningProgramStay) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string gone = ".TREE.NEW.new" + std::to_string(ended);
  const std::string running = ".TREE.NEW.new" + std::to_string(::getppid());
  const struct {
    std::string name;
    bool stays;
  } cases[] = {{gone, false},
               {".tree.new.new" + std::to_string(ended), false},  // case aside
               {running, true},
               {".TREE.DEF.new" + std::to_string(ended), true},  // a copy of another file
               {".TREE.NEW.newer", true},
               {"TREE.NEW", true}};
  for (const auto& c : cases) folder.write(c.name, "half");
  removeAbandonedCopies(dos("TREE.NEW"));
  for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(folder / c.name), c.stays) << c.name;
}

// An export killed in a folder of its own, a settings file killed at the top: a sweep of the
// folder takes every abandoned copy there, and those below it only when asked, and names the
// files. A copy under this program's own number is a namesake's, since the sweep comes first.
TEST_F(Folders, AFolderSweepTakesTheAbandonedCopiesOfEveryFile) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string dead = std::to_string(ended);
  std::filesystem::create_directory(folder / "TEXT");
  const struct {
    std::string name;
    bool staysInThisFolderOnly, staysBelowToo;
  } cases[] = {{".TOLBRIX.CFG.new" + dead, false, false},
               {".OWN.CFG.new" + std::to_string(::getpid()), false, false},  // a namesake of this program
               {"TEXT/.OUTPUT.GED.new" + dead, true, false},
               {"TEXT/.OUTPUT.GED.new" + std::to_string(::getppid()), true, true},  // still running
               {"TEXT/OUTPUT.GED", true, true},
               {"TEXT/.new" + dead, true, true},
               {".profile", true, true}};
  for (const bool andBelow : {false, true}) {
    for (const auto& c : cases) folder.write(c.name, "half");
    std::vector<std::string> named = removeAbandonedCopiesIn(dos(""), andBelow);
    std::sort(named.begin(), named.end());
    for (const auto& c : cases)
      EXPECT_EQ(std::filesystem::exists(folder / c.name),
                andBelow ? c.staysBelowToo : c.staysInThisFolderOnly)
          << c.name << (andBelow ? " below" : "");
    // The files whose copies went, by the names that the user knows them by.
    std::vector<std::string> expected = {dos("OWN.CFG"), dos("TOLBRIX.CFG")};
    if (andBelow) expected.insert(expected.begin() + 1, dos("TEXT\\OUTPUT.GED"));
    EXPECT_EQ(named, expected);
  }
}

TEST_F(Folders, RemovableDriveSpaceFollowsItsFiles) {
  Drives::instance().set(Drive{'A', folder.path(), true, 1'000'000, 512});
  folder.write("one.dat", std::string(1000, 'x'));
  const auto space = driveSpace("A:\\");
  ASSERT_TRUE(space);
  EXPECT_EQ(space->total, 1'000'000u);
  EXPECT_EQ(space->free, 1'000'000u - 1024u);
  EXPECT_EQ(space->cluster, 512u);
}

}  // namespace
}  // namespace tolbrix::platform
