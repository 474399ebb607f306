// Leaving the program and making a new genealogy, stopped at each of their steps by a kill or a
// write that fails there: every file of the installation is what the step leaves, and the next
// start says what it did about it, or nothing when there is nothing to say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"
#include "support/file_bytes.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kGenealogies = fs::path("TOLBRIX") / "GB";
const fs::path kData = kGenealogies / "DATA";
const std::string kExample = "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE";
constexpr const char* kKill = "signal=SIGKILL";
constexpr const char* kFull = "error=ENOSPC";

// The files that a step leaves other than they were, by their place below the home.
std::vector<std::string> changedBelow(const fs::path& home,
                                      const std::map<std::string, std::size_t>& before) {
  return filesThatDiffer(before, filesBelowWithHashes(home));
}

bool hiddenCopyIn(const fs::path& folder, const std::string& of) {
  return std::ranges::any_of(fs::directory_iterator(folder), [&](const fs::directory_entry& entry) {
    return entry.path().filename().string().starts_with("." + of);
  });
}

// What a run leaves of the index information: a file with its lines, or none (or an empty one).
enum class Information { Whole, Missing };

// A step of leaving the program, told by the call that begins it. The sort indexes vouched for
// by EXAMPLE.IXI are put aside at the opening and written anew at the leaving, filled while it
// has no name and then linked to its name, so that its writes are told by that link; a write in
// place comes only from a second closing on the way out, which must not write it again. The
// settings are
// written last, beside themselves and renamed (a plain rename, which strace names by the hidden
// copy only, so it is told by its place among the calls: the run makes no other).
struct LeavingStep {
  const char* what;
  const char* file;  // below the home; "" for the call wherever it comes
  const char* calls;
  const char* fault;
  const char* when;
  bool atOpening;        // the step comes before the main menu
  Information left;      // what the run leaves of EXAMPLE.IXI
  const char* toldNow;   // what the run says; "" when it is killed or says nothing
  const char* toldNext;  // what the next start says; "" for nothing
};

const std::string kIxi = (kData / "EXAMPLE.IXI").string();
const std::string kX11 = (kData / "EXAMPLE.X11").string();

const LeavingStep kLeavingSteps[] = {
    {"put aside at the opening", kIxi.c_str(), "renameat2", kKill, "1", true, Information::Whole, "", ""},
    {"sort indexes opened, the information aside", kX11.c_str(), "openat", kKill, "1", true,
     Information::Missing, "", ""},
    {"information made anew", kIxi.c_str(), "linkat", kKill, "1", false, Information::Missing, "", ""},
    {"information flushed", kIxi.c_str(), "fsync", kKill, "1", false, Information::Whole, "", ""},
    {"settings renamed into place", "", "rename", kKill, "1", false, Information::Whole, "",
     "The program was stopped while it wrote these files:"},
    {"information written a second time on the way out", kIxi.c_str(), "pwrite64", kFull, "1+", false,
     Information::Whole, "", ""},
    {"information finds room once the copy put aside goes", kIxi.c_str(), "linkat", kFull, "1", false,
     Information::Whole, "", ""},
    {"information finds no room", kIxi.c_str(), "linkat", kFull, "1+", false, Information::Missing,
     "The lists and marks cannot be saved in", ""},
    {"settings find no room", "", "rename", kFull, "1", false, Information::Whole,
     "The settings could not be saved", ""},
};

// What is left of the sort indexes' information, beside the hidden copy that the opening put aside.
Information informationLeft(const fs::path& home) {
  const fs::path file = home / kData / "EXAMPLE.IXI";
  return fs::exists(file) && fs::file_size(file) > 0 ? Information::Whole : Information::Missing;
}

void runLeavingStep(const LeavingStep& step) {
  SCOPED_TRACE(step.what);
  Journey first(englishStart());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const fs::path home = first.home();
  const auto before = filesBelowWithHashes(home);
  const bool killed = std::string_view(step.fault) == kKill;
  const fs::path file = *step.file ? home / step.file : fs::path();
  {
    Journey journey(withFaultAt(englishStart(), file, step.calls, step.fault, step.when), home);
    if (!step.atOpening) {
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    }
    if (killed) {
      if (!step.atOpening) journey.press("l");
      ASSERT_TRUE(journey.waitForExit(std::chrono::seconds(60)));
    } else if (*step.toldNow) {
      journey.press("l");
      ASSERT_TRUE(journey.waitFor(step.toldNow));
      journey.press("Enter");
      ASSERT_TRUE(journey.waitForExit(std::chrono::seconds(60)));
    } else {
      ASSERT_TRUE(leaveDecliningBackup(journey));
    }
  }
  EXPECT_EQ(informationLeft(home), step.left);
  const std::string notices = noticesOfTheNextStart(home);
  if (*step.toldNext) {
    EXPECT_NE(notices.find(step.toldNext), std::string::npos) << notices;
    EXPECT_NE(notices.find("C:\\TOLBRIX\\GB\\TOLBRIX.CFG"), std::string::npos) << notices;
  } else {
    EXPECT_EQ(notices, "");
  }
  // The next start made whatever was missing anew and took every leftover away: the
  // installation is as it was before the broken-off run, to its last byte.
  EXPECT_EQ(changedBelow(home, before), std::vector<std::string>{});
  EXPECT_FALSE(hiddenCopyIn(home / kData, "EXAMPLE.IXI"));
  const GenealogyState example = checkGenealogy(home, kExample);
  EXPECT_TRUE(example.opened && example.problems.empty()) << describe(example);
  EXPECT_EQ(example.persons, 59) << describe(example);
}

TEST(LeavingStoppedAtEachStep, LeavesTheGenealogyAndTheSettingsWholeAndTheNextStartSaysWhatItTookAway) {
  for (const LeavingStep& step : kLeavingSteps) runLeavingStep(step);
}

// A new genealogy of the catalogue, made from the one open: its reference to the shared
// definition is the one file written whole, beside itself and renamed (the run's first plain
// rename). A write that fails there, or a kill, leaves no file of the new genealogy's name but a
// hidden copy that the next start names; the catalogue's entry then names a genealogy that does
// not exist yet, which is what choosing it says, and it can be made then.
void chooseTheNewGenealogy(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Genealogies"));
  journey.press("Down");
  journey.press("Enter");
}

void makeItWithTheStandardDefinition(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("This genealogy does not exist yet: C:\\TOLBRIX\\GB\\DATA\\NEWONE"));
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("Choose the definition for C:\\TOLBRIX\\GB\\DATA\\NEWONE"));
  ASSERT_TRUE(journey.waitFor("STANDARD.DEF"));
  journey.press("Home");
  journey.press("Enter");
}

std::vector<std::string> filesOfTheNewGenealogy(const fs::path& home) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(home / kData))
    if (entry.path().filename().string().find("NEWONE") != std::string::npos)
      files.push_back(entry.path().filename().string());
  return files;
}

void runNewGenealogyStep(bool killed) {
  SCOPED_TRACE(killed ? "killed" : "no room");
  Journey first(englishStart());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const fs::path home = first.home();
  std::ofstream(home / kGenealogies / "TOLBRIX.CAT", std::ios::app | std::ios::binary)
      << "DATA\\NEWONE,A new one\r\n";
  {
    Journey journey(withFaultAt(englishStart(), {}, "rename", killed ? kKill : kFull, 1), home);
    ASSERT_NO_FATAL_FAILURE(chooseTheNewGenealogy(journey));
    ASSERT_NO_FATAL_FAILURE(makeItWithTheStandardDefinition(journey));
    if (killed) {
      ASSERT_TRUE(journey.waitForExit(std::chrono::seconds(60)));
      const auto left = filesOfTheNewGenealogy(home);
      ASSERT_EQ(left.size(), 1u);
      EXPECT_TRUE(left.front().starts_with(".NEWONE.DEF.new")) << left.front();
    } else {
      ASSERT_TRUE(journey.waitFor("The genealogy's definition file could not be written:"));
      EXPECT_TRUE(journey.waitFor("C:\\TOLBRIX\\GB\\DATA\\NEWONE.DEF"));
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
      EXPECT_NE(journey.row(1).find("EXAMPLE"), std::string::npos) << journey.screen();
      EXPECT_EQ(filesOfTheNewGenealogy(home), std::vector<std::string>{});
      ASSERT_TRUE(leaveDecliningBackup(journey));
    }
  }
  // The next start names the half-written reference, opens what it opens, and the new
  // genealogy is then made whole when it is chosen.
  Journey again(englishStart(), home);
  const auto shows = [&](std::string_view text) { return again.screen().find(text) != std::string::npos; };
  if (killed) {
    ASSERT_TRUE(again.waitFor("The program was stopped while it wrote these files:"));
    EXPECT_TRUE(shows("C:\\TOLBRIX\\GB\\DATA\\NEWONE.DEF")) << again.screen();
    again.press("Enter");
  }
  ASSERT_TRUE(again.waitUntil([&] { return onTheMainMenu(again) || shows("does not exist yet"); },
                              "the main menu or the new genealogy"));
  if (!shows("does not exist yet")) {
    ASSERT_NO_FATAL_FAILURE(chooseTheNewGenealogy(again));
  }
  ASSERT_NO_FATAL_FAILURE(makeItWithTheStandardDefinition(again));
  ASSERT_TRUE(again.waitFor("0 persons + 0 marriages"));
  EXPECT_EQ(bytesOf(home / kData / "NEWONE.DEF"), "\\0\r\nSTANDARD.DEF\r\n");
  ASSERT_TRUE(leaveDecliningBackup(again));
  const auto made = filesOfTheNewGenealogy(home);
  EXPECT_TRUE(std::ranges::none_of(made, [](const std::string& name) { return name.starts_with("."); }));
}

TEST(NewGenealogyStoppedAtItsDefinition, LeavesNoHalfFileAndIsMadeWholeWhenChosenAgain) {
  runNewGenealogyStep(false);
  runNewGenealogyStep(true);
}

}  // namespace
}  // namespace tolbrix::testing
