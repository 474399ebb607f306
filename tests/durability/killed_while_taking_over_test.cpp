// The take-over of a genealogy from another installation, killed or with a write failing at each
// of its steps: the user is told, at once or at the next start, that what it had made has been
// removed, and every file of both installations is as it was before, the user's own file of the
// genealogy's name too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "durability/durability_steps.h"
#include "support/file_bytes.h"
#include "support/menu_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// Files that any start and leaving of the program writes again: the settings and the open
// genealogy's sort files.
bool rewrittenByEveryStart(const fs::path& relative) {
  const std::string name = relative.filename().string();
  return name == "TOLBRIX.CFG" || name == "EXAMPLE.IXI" || name == "EXAMPLE.X11" || name == "EXAMPLE.X21";
}

// Every file below the home, by its path there, with its bytes.
std::map<std::string, std::string> everyFile(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    const fs::path relative = fs::relative(entry.path(), home);
    if (entry.is_regular_file() && !rewrittenByEveryStart(relative))
      files[relative.generic_string()] = bytesOf(entry.path());
  }
  return files;
}

// A second installation in C:\OTHER\GB\ whose catalogue lists FAMILY: the example family under
// another name, with its record lists and information lines, on the standard definition there.
void makeOtherInstallation(const fs::path& home) {
  const fs::path ours = home / "TOLBRIX" / "GB";
  const fs::path other = home / "OTHER" / "GB";
  fs::create_directories(other / "DATA");
  fs::copy_file(ours / "STANDARD.DEF", other / "STANDARD.DEF");
  for (const char* extension : {".PER", ".REL", ".MEM", ".IXP", ".IXR"})
    fs::copy_file(ours / "DATA" / ("EXAMPLE" + std::string(extension)),
                  other / "DATA" / ("FAMILY" + std::string(extension)));
  std::ofstream(other / "DATA" / "FAMILY.DEF", std::ios::binary) << "\\0\r\nC:\\OTHER\\GB\\STANDARD.DEF\r\n";
  std::ofstream(other / "DATA" / "FAMILY.LST", std::ios::binary) << "the other family's lists\r\n";
  std::ofstream(other / "DATA" / "FAMILY.INF", std::ios::binary) << "the other family's lines\r\n";
  std::ofstream(other / "TOLBRIX.CAT", std::ios::binary)
      << "59\r\nGenealogies\r\nGenealogy\r\nFile\r\nDescription\r\nDATA\\\r\n\r\nDATA\\FAMILY,The other "
         "family\r\n";
  // The user's own notes of that name here, which no take-over may touch.
  std::ofstream(ours / "DATA" / "FAMILY.TXT", std::ios::binary) << "my notes on the family\r\n";
}

// From the main menu up to the choice of FAMILY, after which the take-over runs without asking.
void takeOverFamily(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  ASSERT_TRUE(pressThrough(journey, {{"u", "Transfer between genealogies"},
                                     {"t", "Take over another installation"},
                                     {"g", "Language folder of the other installation"}}));
  journey.press("End");
  journey.press("Ctrl+Home");
  journey.type("C:\\OTHER\\GB\\");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The other family"));
  journey.press("Enter");
}

constexpr std::string_view kBrokenOff = "Taking over a genealogy from another installation was broken off:";

// What the next start said of the take-over; the program is left again.
bool toldAtTheNextStart(const fs::path& home) {
  Journey again(englishStart(), home);
  bool told = false;
  const auto shows = [&](std::string_view text) { return again.screen().find(text) != std::string::npos; };
  for (int answered = 0; answered < 4; ++answered) {
    EXPECT_TRUE(again.waitUntil([&] { return onTheMainMenu(again) || shows("Press a key"); },
                                "the next start", std::chrono::seconds(60)));
    if (onTheMainMenu(again)) break;
    if (shows(kBrokenOff)) {
      told = true;
      EXPECT_NE(again.screen().find("C:\\TOLBRIX\\GB\\DATA\\FAMILY"), std::string::npos) << again.screen();
      EXPECT_TRUE(shows("What had been made of it is removed, with its catalogue entry.")) << again.screen();
    }
    again.press("Enter");
    (void)again.waitUntil([&] { return onTheMainMenu(again) || !shows("Press a key"); }, "the notice to go");
  }
  EXPECT_TRUE(leaveDecliningBackup(again));
  return told;
}

struct TakeOverStep {
  const char* what;
  const char* file;  // in the folder of the genealogies
  const char* calls;
  const char* fault;
  int when;
};

constexpr const char* kKill = "signal=SIGKILL";
constexpr const char* kWrites = "write,pwrite64";
constexpr const char* kOpenings = "open,openat";

// The mark is written and held first, before the record lists, information lines, definition
// and catalogue entry; then the persons and marriages are written (the notes with the persons),
// and the mark goes once the last table is in.
constexpr TakeOverStep kKills[] = {
    {"mark written", "FAMILY.NEW", kOpenings, kKill, 1},
    {"persons written", "FAMILY.PER", kWrites, kKill, 1},
    {"marriages written", "FAMILY.REL", kWrites, kKill, 1},
    {"mark goes", "FAMILY.NEW", "unlink,unlinkat", kKill, 1},
};
constexpr TakeOverStep kFailedWrites[] = {
    {"persons not written", "FAMILY.PER", kWrites, "error=ENOSPC", 1},
    {"notes not written", "FAMILY.MEM", kWrites, "error=ENOSPC", 1},
    {"marriages not written", "FAMILY.REL", kWrites, "error=ENOSPC", 1},
};

void runTakeOverStep(const TakeOverStep& step, bool killed) {
  SCOPED_TRACE(step.what);
  Journey first(englishStart());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  ASSERT_NO_FATAL_FAILURE(makeOtherInstallation(first.home()));
  const auto before = everyFile(first.home());
  const fs::path data = first.home() / "TOLBRIX" / "GB" / "DATA";
  {
    Journey journey(withFaultAt(englishStart(), data / step.file, step.calls, step.fault, step.when),
                    first.home());
    ASSERT_NO_FATAL_FAILURE(takeOverFamily(journey));
    if (killed) {
      ASSERT_TRUE(journey.waitForExit(std::chrono::seconds(60)));
    } else {
      ASSERT_TRUE(journey.waitFor("The records could not all be copied", std::chrono::seconds(60)))
          << journey.screen();
      EXPECT_TRUE(journey.waitFor("C:\\TOLBRIX\\GB\\DATA\\FAMILY")) << journey.screen();
      EXPECT_TRUE(journey.waitFor("What the take-over had already made here has been removed again;"))
          << journey.screen();
      journey.press("Enter");
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      // The genealogy that was open stays the one to work on.
      EXPECT_NE(journey.row(1).find("EXAMPLE"), std::string::npos) << journey.screen();
      ASSERT_TRUE(leaveDecliningBackup(journey));
    }
  }
  EXPECT_EQ(toldAtTheNextStart(first.home()), killed);
  const auto after = everyFile(first.home());
  for (const auto& [name, bytes] : after) {
    const auto was = before.find(name);
    EXPECT_TRUE(was != before.end()) << name << " left behind";
    if (was != before.end()) {
      EXPECT_EQ(bytes, was->second) << name << " changed";
    }
  }
  for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name << " lost";
}

TEST(KilledWhileTakingOver, AtEachStepWhatItMadeIsRemovedAndNamedAtTheNextStart) {
  for (const TakeOverStep& step : kKills) runTakeOverStep(step, true);
}

TEST(TakeOverWriteFails, AtEachStepSaysSoAndRemovesWhatItMade) {
  for (const TakeOverStep& step : kFailedWrites) runTakeOverStep(step, false);
}

}  // namespace
}  // namespace tolbrix::testing
