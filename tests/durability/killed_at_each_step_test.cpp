// A restore over a genealogy and a backup beside an older one, each killed at one step after
// another: the program dies at its n-th rename, the moment between two steps of the job. The next
// start finishes or undoes the job, says which in words that match what the files hold, and no
// file of the job is left that nothing names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"
#include "support/backup_steps.h"
#include "support/file_bytes.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExample = "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE";

// The same start, killed by the tracer at the n-th rename that the program makes.
Journey::Start killedAtRename(Journey::Start start, int n) {
  const std::string calls = "rename,renameat,renameat2";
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

TEST(KilledAtEachStep, ARestoreIsFinishedOrUndoneAndTheNextStartSaysWhich) {
  if (!tracerPresent()) GTEST_SKIP() << "strace is needed to stop the program at a rename";
  const fs::path prepared = preparedHome();
  ASSERT_FALSE(HasFatalFailure());
  bool completed = false;
  for (int n = 1; n <= 40 && !completed; ++n) {
    SCOPED_TRACE("killed at rename " + std::to_string(n));
    const fs::path home = freshCopy(prepared, n);
    {
      Journey journey(killedAtRename(englishStart(), n), home);
      const auto ended = [&] { return journey.exitStatus() != -1 || journey.exitSignal() != 0; };
      const auto shows = [&](std::string_view text) {
        return journey.waitUntil([&] { return ended() || journey.screen().find(text) != std::string::npos; },
                                 text, std::chrono::seconds(20)) &&
               !ended();
      };
      if (!journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu",
                             std::chrono::seconds(20)))
        continue;  // killed while starting: no job was begun
      restoreFrom(journey, "C:\\SAVE");
      if (shows("Continue")) {
        journey.press("Enter");
        if (shows("Restore into:")) {
          journey.press("Enter");
          if (shows("Replace the genealogy (Y/N)?")) {
            journey.type("y");
            journey.press("Enter");
            completed = journey.waitUntil([&] { return ended() || onTheMainMenu(journey); },
                                          "the restore's end", std::chrono::seconds(20)) &&
                        !ended();
          }
        }
      }
      journey.killEverything();
    }
    const std::string said = nextStartNotices(home);
    const GenealogyState example = checkGenealogy(home, kExample);
    EXPECT_TRUE(example.opened && example.problems.empty()) << describe(example) << said;
    if (said.find("It has been finished") != std::string::npos) {
      EXPECT_EQ(example.persons, 59) << said;
      EXPECT_NE(said.find("59 persons"), std::string::npos) << said;
    } else if (said.find("It has been undone") != std::string::npos) {
      EXPECT_EQ(example.persons, 60) << said;
      EXPECT_NE(said.find("60 persons"), std::string::npos) << said;
    } else if (said.find("A restore of a backup was broken off") == std::string::npos) {
      EXPECT_TRUE(example.persons == 59 || example.persons == 60) << describe(example);
    }
    EXPECT_EQ(leftovers(home), std::vector<std::string>{}) << said;
    fs::remove_all(home);
  }
  EXPECT_TRUE(completed) << "the restore never got to its end";
  fs::remove_all(prepared);
}

}  // namespace
}  // namespace tolbrix::testing
