// The main program started as a user starts it, through the command, in an installation of
// its own: the first start in each language, the usage text, and the settings after leaving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

Journey::Start startWith(std::vector<std::string> arguments) {
  return {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN),
          std::move(arguments),
          {},
          25,
          80};
}

TEST(StartupJourney, FirstStartInEachLanguageReachesTheMainMenuAndLeavingKeepsTheSettings) {
  const struct {
    int downs;
    const char* folder;
    const char* menuTitle;
    const char* leave;
  } cases[] = {
      {0, "NL", "Hoofdmenu", "Programma verlaten"},
      {1, "GB", "Main menu", "Leave the program"},
      {2, "D", "Hauptmenü", "Programm verlassen"},
      {3, "F", "Menu principal", "Quitter le programme"},
  };
  for (const auto& [downs, folder, menuTitle, leave] : cases) {
    Journey journey(startWith({}));
    ASSERT_TRUE(journey.waitFor("Nederlands"));
    for (int i = 0; i < downs; ++i) journey.press("Down");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("3.51"));
    ASSERT_TRUE(journey.waitFor(menuTitle));
    ASSERT_TRUE(journey.waitFor(leave));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitForExit());
    EXPECT_EQ(journey.exitStatus(), 0) << folder;
    const auto settings = journey.home() / "TOLBRIX" / folder / "TOLBRIX.CFG";
    EXPECT_TRUE(std::filesystem::exists(settings)) << settings;
  }
}

TEST(StartupJourney, UsageTextWaitsForAKeyAndStaysReadable) {
  // "/?" alone is the launcher's own usage; with any other word it reaches the main program.
  Journey journey(startWith({"/?", "/NOLOGO"}));
  ASSERT_TRUE(journey.waitFor("/PATH=path1   Path to language files."));
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_NE(journey.output().find("/MACRO=file"), std::string::npos);
}

TEST(StartupJourney, AFolderSwitchThatCannotBeUsedEndsWithItsMessage) {
  Journey journey(startWith({"/PATH=GB", "/CAT=/no/such/folder"}));
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_NE(journey.output().find("ERROR : directory from /CAT= not found."), std::string::npos);
}

TEST(StartupJourney, ALinuxLanguageFolderIsTakenWithoutTheMenu) {
  Journey journey(startWith({"/NOL"}));
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitForExit());
  const auto german = (journey.home() / "TOLBRIX" / "D").string();
  Journey again(startWith({"/PATH=" + german, "/NOL"}));
  ASSERT_TRUE(again.waitFor("Programm verlassen"));
  again.press("Enter");
  ASSERT_TRUE(again.waitForExit());
  EXPECT_EQ(again.exitStatus(), 0);
}

}  // namespace
}  // namespace tolbrix::testing
