// The launcher started as a user starts it, with no display and no printer: it prints a job
// that the main program leaves to PDF files in TEXT, restarts the main program on request,
// waits on a stop request for the installer to end, and gives the terminal back at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

class LauncherJourney : public ::testing::Test {
 protected:
  LauncherJourney()
      : journey_({installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN),
                  {"/WDEBUG=1"},
                  {},
                  25,
                  80}) {}

  fs::path installation() const { return journey_.home() / "TOLBRIX"; }
  fs::path temp() const { return installation() / "TEMP"; }
  std::string log() const { return bytesOf(temp() / "TQWINPRN.LOG"); }

  // The first start asks for the language; a restart comes up in the one chosen then.
  ::testing::AssertionResult reachMainMenu(bool firstStart = true) {
    if (firstStart) {
      if (auto shown = journey_.waitFor("Nederlands"); !shown) return shown;
      journey_.press("Enter");
    }
    return journey_.waitFor("Programma verlaten");
  }

  // The main menu's hotkey for leaving the program.
  void leaveTheMainProgram() { journey_.press("p"); }

  // The print file's name, as the launcher logs it.
  std::string printFile() const {
    const std::string text = log();
    const auto at = text.find("TempFile=TEMP\\");
    return at == std::string::npos ? "" : text.substr(at + 14, 12);
  }

  // Leaves a file as the main program does: whole, once it is closed.
  void leave(const std::string& name, const std::string& bytes) const {
    std::ofstream(temp() / (name + ".part"), std::ios::binary) << bytes;
    fs::rename(temp() / (name + ".part"), temp() / name);
  }

  size_t count(const std::string& text) const {
    size_t found = 0;
    const std::string all = log();
    for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++found;
    return found;
  }

  Journey journey_;
};

TEST_F(LauncherJourney, PrintsAJobToPdfPagesInTheirOrientation) {
  ASSERT_TRUE(reachMainMenu());
  const std::string name = printFile();
  ASSERT_EQ(name.size(), 12u) << log();
  leave(name,
        "#JOBstart##FORM-P009##FONT-1000#Kwartierstaat #BOLD#Jan de Vries#bold#\r\n\xC9\xCD\xCD\xBB\r\n"
        "LEF\x8AVRE, Jos\x82\r\n"
        "#font##form##FORM-L009##FONT-1000#Tweede blad\r\n#font##form##JOBend#");
  const fs::path pdf = installation() / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(
      journey_.waitUntil([&] { return !fs::exists(temp() / name) && fs::exists(pdf); }, "the PDF file"));
  const std::string info = commandOutput("pdfinfo -f 1 -l 2 '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  595 x 842 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  842 x 595 pts (A4)"), std::string::npos) << info;
  const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Kwartierstaat Jan de Vries"), std::string::npos) << text;
  EXPECT_NE(text.find("Tweede blad"), std::string::npos) << text;
  EXPECT_NE(text.find("LEFÈVRE, José"), std::string::npos) << "a capital that code page 437 lacks\n" << text;
  leaveTheMainProgram();
  ASSERT_TRUE(journey_.waitForExit());
  EXPECT_EQ(journey_.exitStatus(), 0);
}

TEST_F(LauncherJourney, StartsTheMainProgramAgainOnARestartRequest) {
  ASSERT_TRUE(reachMainMenu());
  leave("RESTART.TQ", "RESTART\r\n");
  leaveTheMainProgram();
  ASSERT_TRUE(journey_.waitUntil([&] { return count("TOLBRIX found ShellID=") == 2; }, "a second start"));
  EXPECT_FALSE(fs::exists(temp() / "RESTART.TQ"));
  ASSERT_TRUE(reachMainMenu(false));
  leaveTheMainProgram();
  ASSERT_TRUE(journey_.waitForExit());
  EXPECT_EQ(journey_.exitStatus(), 0);
  EXPECT_NE(log().find("RESTART.TQ found"), std::string::npos);
}

TEST_F(LauncherJourney, AStopRequestKeepsTheTerminalUntilTheMainProgramHasEnded) {
  ASSERT_TRUE(reachMainMenu());
  leave("STOP.TQ", "STOP\r\n");
  ASSERT_TRUE(
      journey_.waitUntil([&] { return !fs::exists(temp() / "STOP.TQ"); }, "the stop request taken up"));
  EXPECT_EQ(journey_.exitStatus(), -1);
  journey_.press("Ctrl+C");  // no way out of the launcher
  leaveTheMainProgram();
  ASSERT_TRUE(journey_.waitForExit());
  EXPECT_EQ(journey_.exitStatus(), 0);
}

TEST(LauncherUsage, AloneItShowsTheLaunchersSwitchesAndEnds) {
  // Also where a display is named that no longer answers, as after a closed remote session: the
  // launcher then runs off screen, as without one, rather than abort in the window toolkit.
  for (const std::vector<std::string>& displays :
       {std::vector<std::string>{}, std::vector<std::string>{"DISPLAY=:77"},
        std::vector<std::string>{"WAYLAND_DISPLAY=wayland-77"}}) {
    Journey journey(
        {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/?"}, displays, 25, 80});
    ASSERT_TRUE(journey.waitForExit());
    EXPECT_EQ(journey.exitStatus(), 0) << journey.output();
    EXPECT_NE(journey.output().find("SYNTAX: TQWINPRN.EXE /WDEBUG=x"), std::string::npos) << journey.output();
    EXPECT_NE(journey.output().find("x=4  Check all forms."), std::string::npos);
  }
}

}  // namespace
}  // namespace tolbrix::testing
