// A restore over a genealogy and a backup beside an older one, each killed at one step after
// another: the program dies at its n-th rename, the moment between two steps of the job. The next
// start finishes or undoes the job, says which in words that match what the files hold, and no
// file of the job is left that nothing names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"
#include "support/backup_steps.h"
#include "support/file_bytes.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExample = "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE";

// Where the tracer kills the program: at the n-th call of one of the system's calls, counted in
// the program and in what it starts, or, with files named, only in calls on one of those files.
struct KillPoint {
  std::string calls;
  std::vector<std::string> files;  // below the installation's home
};

// The two renames: the one that replaces a file whole, and the one that refuses to replace.
const std::vector<KillPoint> kRenames = {{"rename", {}}, {"renameat2", {}}};
// A restore also while it gives an unpacked file its work name in the target folder, its only
// step that renames nothing.
const std::vector<KillPoint> kRenamesAndStaging = {
    kRenames[0], kRenames[1], {"link,linkat", {"TOLBRIX/TEMP/BACKUP/EXAMPLE.PER"}}};

Journey::Start killedAt(Journey::Start start, const KillPoint& point, int n, const fs::path& home) {
  std::vector<std::string> arguments{
      "-f", "-qq",
      "-o", "/dev/null",
      "-e", "trace=" + point.calls,
      "-e", "inject=" + point.calls + ":signal=SIGKILL:when=" + std::to_string(n)};
  for (const std::string& file : point.files)
    arguments.insert(arguments.end(), {"-P", (home / file).string()});
  arguments.push_back(start.program.string());
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  start.program = "/usr/bin/strace";
  start.arguments = std::move(arguments);
  return start;
}

bool tracerPresent() {
  return fs::exists("/usr/bin/strace");
}

void backToTheMainMenu(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onTheMainMenu(journey) && journey.screen().find("Esc = back") == std::string::npos; },
      "the main menu again"));
}

// Under the address sanitizer the program starts many times slower, and a kill at each of some
// forty steps outlasts what one test may take; the normal and ci builds run these journeys whole.
bool slowedBySanitizers() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

// A copy of a home whose files keep their times, so that a start knows its programs for the
// installed ones by their times alone: reading them all again under the tracer takes minutes.
void copyKeepingTimes(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from))
    if (entry.is_regular_file() && !entry.is_symlink())
      fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
}

// An installation whose example genealogy was backed up into C:\SAVE and then got one person more.
fs::path preparedHome() {
  Journey journey(englishStart());
  EXPECT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  backUpInto(journey, "C:\\SAVE", journey.home() / "SAVE" / "EXAMPLE.LZH");
  backToTheMainMenu(journey);
  enterPerson(journey, "AFTERBACKUP");
  EXPECT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  EXPECT_TRUE(leaveDecliningBackup(journey));
  const fs::path kept = fs::temp_directory_path() / ("tolbrix-steps-" + std::to_string(::getpid()));
  fs::remove_all(kept);
  copyKeepingTimes(journey.home(), kept);
  return kept;
}

fs::path freshCopy(const fs::path& prepared, int n) {
  const fs::path home = prepared.string() + "-" + std::to_string(n);
  fs::remove_all(home);
  copyKeepingTimes(prepared, home);
  return home;
}

// What the next start said before its main menu, every notice joined.
std::string nextStartNotices(const fs::path& home) {
  Journey again(englishStart(), home);
  std::string said;
  for (int notices = 0; notices < 4; ++notices) {
    EXPECT_TRUE(again.waitUntil(
        [&] { return onTheMainMenu(again) || again.screen().find("Press a key") != std::string::npos; },
        "a notice or the main menu", std::chrono::seconds(60)));
    if (onTheMainMenu(again)) break;
    const std::string shown = again.screen();
    said += shown;
    again.press("Enter");
    EXPECT_TRUE(again.waitUntil([&] { return again.screen() != shown; }, "the notice to close"));
  }
  EXPECT_TRUE(
      again.waitUntil([&] { return onTheMainMenu(again); }, "the main menu", std::chrono::seconds(60)));
  EXPECT_TRUE(leaveDecliningBackup(again));
  return said;
}

// Every file of the job's own names that a break could leave.
std::vector<std::string> leftovers(const fs::path& home) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    const std::string name = entry.path().filename().string();
    if (name.find("TQ{") != std::string::npos || name.ends_with(".TQ!") || name.ends_with(".LZ!") ||
        (entry.is_directory() && name == "BACKUP"))
      found.push_back(fs::relative(entry.path(), home).string());
  }
  return found;
}

// Waits until the screen shows the text, or the main menu for "", and says whether it does
// while the program still runs.
using Shows = std::function<bool(std::string_view)>;
Shows showsUnlessKilled(Journey& journey) {
  return [&journey](std::string_view text) {
    const auto ended = [&] { return journey.exitStatus() != -1 || journey.exitSignal() != 0; };
    return journey.waitUntil(
               [&] {
                 return ended() || (text.empty() ? onTheMainMenu(journey)
                                                 : journey.screen().find(text) != std::string::npos);
               },
               text, std::chrono::seconds(60)) &&
           !ended();
  };
}

// Runs the job in a fresh copy of the installation once for each rename, killed at that rename,
// until a run gets to its end; check looks at what the next start said and left. Gives what
// each next start said.
std::vector<std::string> atEachRename(const fs::path& prepared, const std::vector<KillPoint>& points,
                                      const std::function<bool(Journey&, const Shows&)>& job,
                                      const std::function<void(const fs::path&, const std::string&)>& check) {
  std::vector<std::string> told;
  for (const KillPoint& point : points) {
    bool completed = false;
    for (int n = 1; n <= 40 && !completed; ++n) {
      SCOPED_TRACE("killed at " + point.calls + " " + std::to_string(n));
      const fs::path home = freshCopy(prepared, n);
      {
        Journey journey(killedAt(englishStart(), point, n, home), home);
        const Shows shows = showsUnlessKilled(journey);
        if (shows("")) completed = job(journey, shows);
        journey.killEverything();
      }
      const std::string said = nextStartNotices(home);
      check(home, said);
      told.push_back(said);
      EXPECT_EQ(leftovers(home), std::vector<std::string>{}) << said;
      fs::remove_all(home);
    }
    EXPECT_TRUE(completed) << "the job never got to its end";
  }
  fs::remove_all(prepared);
  return told;
}

// Whether some next start said the words: each kind of break was met.
bool someSaid(const std::vector<std::string>& told, std::string_view words) {
  return std::ranges::any_of(told,
                             [&](const std::string& said) { return said.find(words) != std::string::npos; });
}

// From the main menu to the question of the target folder of a restore from C:\SAVE.
bool restoreChosen(Journey& journey, const Shows& shows) {
  restoreFrom(journey, "C:\\SAVE");
  if (!shows("Continue")) return false;
  journey.press("Enter");
  return shows("Restore into:");
}

// A backup of the open genealogy into the folder of the first, which is remembered.
bool backedUpAgain(Journey& journey, const Shows& shows) {
  openBackupMenu(journey);
  journey.press("o");
  if (!shows("(Y/N)")) return false;
  journey.press("Enter");
  if (!shows("Which folder does the backup go to?")) return false;
  journey.press("Enter");
  return shows("");
}

TEST(KilledAtEachStep, ARestoreIsFinishedOrUndoneAndTheNextStartSaysWhich) {
  if (slowedBySanitizers()) GTEST_SKIP() << "a kill at each step takes too long under the sanitizers";
  if (!tracerPresent()) GTEST_SKIP() << "strace is needed to stop the program at a rename";
  const fs::path prepared = preparedHome();
  ASSERT_FALSE(HasFatalFailure());
  const auto restore = [](Journey& journey, const Shows& shows) {
    if (!restoreChosen(journey, shows)) return false;
    journey.press("Enter");
    if (!shows("Replace the genealogy (Y/N)?")) return false;
    journey.type("y");
    journey.press("Enter");
    return shows("");
  };
  const auto told =
      atEachRename(prepared, kRenamesAndStaging, restore, [](const fs::path& home, const std::string& said) {
        const GenealogyState example = checkGenealogy(home, kExample);
        EXPECT_TRUE(example.opened && example.problems.empty()) << describe(example) << said;
        if (said.find("It has been finished") != std::string::npos) {
          EXPECT_EQ(example.persons, 59) << said;
          EXPECT_NE(said.find("59 persons"), std::string::npos) << said;
        } else if (said.find("It has been undone") != std::string::npos) {
          EXPECT_EQ(example.persons, 60) << said;
          EXPECT_NE(said.find("60 persons"), std::string::npos) << said;
        } else {
          EXPECT_TRUE(example.persons == 59 || example.persons == 60) << describe(example);
        }
      });
  for (const char* words : {"It had not changed anything yet", "It has been undone", "It has been finished"})
    EXPECT_TRUE(someSaid(told, words)) << words;
}

// The same restore into an empty folder, where no genealogy of its name lies: either the
// genealogy is there whole and catalogued, with the count that the next start names, or not one
// of its files is, and the genealogy it came from stays as it was.
TEST(KilledAtEachStep, ARestoreIntoANewFolderLeavesTheGenealogyWholeOrNone) {
  if (slowedBySanitizers()) GTEST_SKIP() << "a kill at each step takes too long under the sanitizers";
  if (!tracerPresent()) GTEST_SKIP() << "strace is needed to stop the program at a rename";
  const fs::path prepared = preparedHome();
  ASSERT_FALSE(HasFatalFailure());
  fs::create_directories(prepared / "NEWPLACE");
  const auto restore = [](Journey& journey, const Shows& shows) {
    if (!restoreChosen(journey, shows)) return false;
    journey.type("y");
    journey.press("Enter");
    if (!shows("Type the folder to restore the backups into")) return false;
    journey.press("Ctrl+End");
    journey.press("Ctrl+Home");
    journey.type("C:\\NEWPLACE");
    journey.press("Enter");
    if (!shows("open the restored genealogy now")) return false;
    journey.type("n");
    journey.press("Enter");
    return shows("");
  };
  const auto told =
      atEachRename(prepared, kRenamesAndStaging, restore, [](const fs::path& home, const std::string& said) {
        EXPECT_EQ(checkGenealogy(home, kExample).persons, 60) << said;
        const bool catalogued =
            bytesOf(home / "TOLBRIX" / "GB" / "TOLBRIX.CAT").find("NEWPLACE") != std::string::npos;
        if (fs::is_empty(home / "NEWPLACE")) {
          EXPECT_FALSE(catalogued) << said;
          EXPECT_EQ(said.find("It has been finished"), std::string::npos) << said;
          return;
        }
        const GenealogyState restored = checkGenealogy(home, "C:\\NEWPLACE\\EXAMPLE");
        EXPECT_TRUE(restored.opened && restored.problems.empty()) << describe(restored) << said;
        EXPECT_EQ(restored.persons, 59) << said;
        EXPECT_TRUE(catalogued) << said;
        EXPECT_EQ(said.find("It has been undone"), std::string::npos) << said;
        if (said.find("It has been finished") != std::string::npos) {
          EXPECT_NE(said.find("59 persons"), std::string::npos) << said;
        }
      });
  for (const char* words : {"It had not changed anything yet", "It has been undone; no genealogy was made",
                            "It has been finished"})
    EXPECT_TRUE(someSaid(told, words)) << words;
}

bool wholeArchive(const fs::path& archive) {
  return fs::exists(archive) &&
         std::system(("lhasa -t '" + archive.string() + "' >/dev/null 2>&1").c_str()) == 0;
}

// A second backup into a folder that holds a whole one: whatever step it is killed at, a whole
// backup stays there, and the next start says which it kept or that it finished the new one.
TEST(KilledAtEachStep, ABackupKeepsTheLastWholeOneUntilTheNewOneIsWhole) {
  if (slowedBySanitizers()) GTEST_SKIP() << "a kill at each step takes too long under the sanitizers";
  if (!tracerPresent() || std::system("command -v lhasa >/dev/null") != 0)
    GTEST_SKIP() << "strace and lhasa are needed";
  const fs::path prepared = preparedHome();
  ASSERT_FALSE(HasFatalFailure());
  const std::string first = bytesOf(prepared / "SAVE" / "EXAMPLE.LZH");
  const auto told =
      atEachRename(prepared, kRenames, backedUpAgain, [&](const fs::path& home, const std::string& said) {
        const fs::path archive = home / "SAVE" / "EXAMPLE.LZH", older = home / "SAVE" / "EXAMPLE.BAK";
        EXPECT_TRUE(wholeArchive(archive)) << said;
        if (fs::exists(older)) {
          EXPECT_TRUE(wholeArchive(older)) << said;
        }
        const bool renewed = bytesOf(archive) != first;
        if (said.find("A backup was broken off") != std::string::npos) {
          EXPECT_EQ(said.find("It has been finished") != std::string::npos, renewed) << said;
        }
        if (renewed) {
          EXPECT_EQ(bytesOf(older), first) << said;
        }
        // The set is gathered through second names of the genealogy's files: none may stay.
        for (const auto& entry : fs::directory_iterator(home / "TOLBRIX" / "GB" / "DATA"))
          EXPECT_EQ(fs::hard_link_count(entry.path()), 1u) << entry.path() << said;
      });
  for (const char* words : {"It had not written anything", "It has been finished"})
    EXPECT_TRUE(someSaid(told, words)) << words;
}

// Two backups, each killed while its new archive is copied beside the last whole one; before the
// second start the packed archive in the temp folder is lost as well. The first start finishes
// the backup from the packed archive; the second cannot, and keeps the whole backups as they were.
TEST(KilledAtEachStep, TwoBackupsKilledWhileCopyingLeaveTheLastWholeOne) {
  if (!tracerPresent() || std::system("command -v lhasa >/dev/null") != 0)
    GTEST_SKIP() << "strace and lhasa are needed";
  const fs::path prepared = preparedHome();
  ASSERT_FALSE(HasFatalFailure());
  const fs::path home = freshCopy(prepared, 0);
  const fs::path archive = home / "SAVE" / "EXAMPLE.LZH", older = home / "SAVE" / "EXAMPLE.BAK",
                 copy = home / "SAVE" / "EXAMPLE.LZ!", packed = home / "TOLBRIX" / "TEMP" / "TQ{TMP}.LZH";
  const auto backUpKilledWhileCopying = [&] {
    // A new file is written unnamed and linked into its folder once whole: the last moment of a copy.
    Journey journey(killedAt(englishStart(), {"link,linkat", {"SAVE/EXAMPLE.LZ!"}}, 1, home), home);
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    EXPECT_FALSE(backedUpAgain(journey, showsUnlessKilled(journey))) << "the backup was not killed";
    journey.killEverything();
  };
  const std::string first = bytesOf(archive);

  ASSERT_NO_FATAL_FAILURE(backUpKilledWhileCopying());
  EXPECT_EQ(bytesOf(archive), first);
  EXPECT_FALSE(fs::exists(copy));
  std::string said = nextStartNotices(home);
  EXPECT_NE(said.find("It has been finished"), std::string::npos) << said;
  EXPECT_TRUE(wholeArchive(archive)) << said;
  EXPECT_NE(bytesOf(archive), first) << said;
  EXPECT_EQ(bytesOf(older), first) << said;
  const std::string second = bytesOf(archive);

  ASSERT_NO_FATAL_FAILURE(backUpKilledWhileCopying());
  ASSERT_TRUE(fs::remove(packed));
  said = nextStartNotices(home);
  for (const char* words : {"A backup was broken off", "The target keeps these whole backups from before",
                            "EXAMPLE.LZH", "EXAMPLE.BAK"})
    EXPECT_NE(said.find(words), std::string::npos) << words << "\n" << said;
  for (const char* words : {"It has been finished", "unfinished copy"})
    EXPECT_EQ(said.find(words), std::string::npos) << words << "\n" << said;
  EXPECT_EQ(bytesOf(archive), second) << said;
  EXPECT_EQ(bytesOf(older), first) << said;
  EXPECT_EQ(leftovers(home), std::vector<std::string>{}) << said;
  fs::remove_all(home);
  fs::remove_all(prepared);
}

}  // namespace
}  // namespace tolbrix::testing
