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

// The same start, killed by the tracer at the n-th call that the program makes of one of the
// system's two renames: the one that replaces a file whole, or the one that refuses to replace.
Journey::Start killedAtRename(Journey::Start start, const std::string& calls, int n) {
  std::vector<std::string> arguments{"-f",
                                     "-qq",
                                     "-o",
                                     "/dev/null",
                                     "-e",
                                     "trace=" + calls,
                                     "-e",
                                     "inject=" + calls + ":signal=SIGKILL:when=" + std::to_string(n),
                                     start.program.string()};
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
  fs::copy(journey.home(), kept, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  return kept;
}

fs::path freshCopy(const fs::path& prepared, int n) {
  const fs::path home = prepared.string() + "-" + std::to_string(n);
  fs::remove_all(home);
  fs::copy(prepared, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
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

// Runs the job in a fresh copy of the installation once for each rename, killed at that rename,
// until a run gets to its end; check looks at what the next start said and left. Gives what
// each next start said.
std::vector<std::string> atEachRename(
    const fs::path& prepared,
    const std::function<bool(Journey&, const std::function<bool(std::string_view)>&)>& job,
    const std::function<void(const fs::path&, const std::string&)>& check) {
  std::vector<std::string> told;
  for (const std::string calls : {"rename", "renameat2"}) {
    bool completed = false;
    for (int n = 1; n <= 40 && !completed; ++n) {
      SCOPED_TRACE("killed at " + calls + " " + std::to_string(n));
      const fs::path home = freshCopy(prepared, n);
      {
        Journey journey(killedAtRename(englishStart(), calls, n), home);
        const auto ended = [&] { return journey.exitStatus() != -1 || journey.exitSignal() != 0; };
        const auto shows = [&](std::string_view text) {
          return journey.waitUntil(
                     [&] {
                       return ended() || (text.empty() ? onTheMainMenu(journey)
                                                       : journey.screen().find(text) != std::string::npos);
                     },
                     text, std::chrono::seconds(20)) &&
                 !ended();
        };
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

TEST(KilledAtEachStep, ARestoreIsFinishedOrUndoneAndTheNextStartSaysWhich) {
  if (!tracerPresent()) GTEST_SKIP() << "strace is needed to stop the program at a rename";
  const fs::path prepared = preparedHome();
  ASSERT_FALSE(HasFatalFailure());
  const auto restore = [](Journey& journey, const std::function<bool(std::string_view)>& shows) {
    restoreFrom(journey, "C:\\SAVE");
    if (!shows("Continue")) return false;
    journey.press("Enter");
    if (!shows("Restore into:")) return false;
    journey.press("Enter");
    if (!shows("Replace the genealogy (Y/N)?")) return false;
    journey.type("y");
    journey.press("Enter");
    return shows("");
  };
  const auto told = atEachRename(prepared, restore, [](const fs::path& home, const std::string& said) {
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

bool wholeArchive(const fs::path& archive) {
  return fs::exists(archive) &&
         std::system(("lhasa -t '" + archive.string() + "' >/dev/null 2>&1").c_str()) == 0;
}

// A second backup into a folder that holds a whole one: whatever step it is killed at, a whole
// backup stays there, and the next start says which it kept or that it finished the new one.
TEST(KilledAtEachStep, ABackupKeepsTheLastWholeOneUntilTheNewOneIsWhole) {
  if (!tracerPresent() || std::system("command -v lhasa >/dev/null") != 0)
    GTEST_SKIP() << "strace and lhasa are needed";
  const fs::path prepared = preparedHome();
  ASSERT_FALSE(HasFatalFailure());
  const std::string first = bytesOf(prepared / "SAVE" / "EXAMPLE.LZH");
  const auto backUp = [](Journey& journey, const std::function<bool(std::string_view)>& shows) {
    openBackupMenu(journey);
    journey.press("o");
    if (!shows("(Y/N)")) return false;
    journey.press("Enter");
    if (!shows("Which folder does the backup go to?")) return false;
    journey.press("Enter");  // the folder of the first backup is remembered
    return shows("");
  };
  const auto told = atEachRename(prepared, backUp, [&](const fs::path& home, const std::string& said) {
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
  });
  for (const char* words : {"It had not written anything", "It has been finished"})
    EXPECT_TRUE(someSaid(told, words)) << words;
}

}  // namespace
}  // namespace tolbrix::testing
