// The search tool started from a terminal: the usage on request, and a sentence rather than
// the window toolkit's abort where there is no desktop to open the window on.
#include <gtest/gtest.h>

#include <string>

#include "support/fake_display.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

// What the tool prints, both streams, and the status it ends with, started without a display
// or with the displays named in `displays`; a tool that hangs is killed after half a minute.
std::string startedWithoutDisplay(const testing::TempFolder& folder, const std::string& arguments,
                                  const std::string& displays = "") {
  const std::string program = (testing::buildFolder() / "bin" / "TQZOEK.EXE").string();
  return testing::commandOutput("cd '" + folder.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY" +
                                " -u QT_QPA_PLATFORM XDG_RUNTIME_DIR='" + folder.path().string() + "' " +
                                displays + " TOLBRIX_HOME='" + folder.path().string() +
                                "' timeout -s KILL 30 '" + program + "' " + arguments +
                                " 2>&1 </dev/null; echo \"status $?\"");
}

TEST(SearchToolStart, WithoutADesktopItSaysSoInItsLanguageAndEndsWithOne) {
  const struct {
    const char* arguments;
    const char* said;
  } cases[] = {
      {"/LANGUAGE=GB",
       "tolbrix-search opens a window and needs a graphical desktop for it; start it there.\n"},
      {"/LANGUAGE=NL", "tolbrix-search opent een venster en heeft daarvoor een grafisch bureaublad nodig"},
      {"/LANGUAGE=D", "braucht dafür eine grafische Arbeitsoberfläche"},
      {"/LANGUAGE=F", "a besoin pour cela d'un bureau graphique"},
  };
  for (const auto& [arguments, said] : cases) {
    const testing::TempFolder folder;
    const std::string output = startedWithoutDisplay(folder, arguments);
    EXPECT_NE(output.find(said), std::string::npos) << output;
    EXPECT_TRUE(output.ends_with("status 1\n")) << output;
    EXPECT_EQ(output.find("Reinstalling"), std::string::npos) << output;
  }
}

TEST(SearchToolStart, ADisplayThatDoesNotAnswerIsNoDesktop) {
  // Left behind by a closed remote session, or a Wayland desktop's name without its compositor.
  for (const char* displays : {"DISPLAY=:77", "DISPLAY=localhost:77.0", "WAYLAND_DISPLAY=wayland-77"}) {
    const testing::TempFolder folder;
    const std::string output = startedWithoutDisplay(folder, "/LANGUAGE=GB", displays);
    EXPECT_NE(output.find("needs a graphical desktop for it; start it there."), std::string::npos)
        << displays << "\n"
        << output;
    EXPECT_TRUE(output.ends_with("status 1\n")) << displays << "\n" << output;
  }
}

// A server that takes the connection and never says a word, as a hung remote session does:
// the tool gives up on it after a moment, as on no display, rather than wait for ever.
TEST(SearchToolStart, ADisplayThatTakesTheConnectionAndNeverAnswersIsNoDesktop) {
  const testing::FakeDisplay silent(testing::FakeDisplay::Manner::Silent);
  const testing::TempFolder folder;
  const std::string output = startedWithoutDisplay(folder, "/LANGUAGE=GB", "DISPLAY=" + silent.display());
  EXPECT_NE(output.find("needs a graphical desktop for it; start it there."), std::string::npos) << output;
  EXPECT_TRUE(output.ends_with("status 1\n")) << output;
}

TEST(SearchToolStart, HelpPrintsTheSwitchesAndEndsWithNought) {
  const testing::TempFolder folder;
  const std::string output = startedWithoutDisplay(folder, "--help");
  EXPECT_NE(output.find("/LANGUAGE=code  Language of the windows: NL, GB, D or F."), std::string::npos)
      << output;
  EXPECT_TRUE(output.ends_with("status 0\n")) << output;
}

}  // namespace
}  // namespace tolbrix::search
