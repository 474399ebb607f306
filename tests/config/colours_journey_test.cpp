// The colour screen from the main menu of a fresh installation: a pair changed in the user's own
// set is saved as TQ-CUST.COL, named in the settings and in use again after a new start; a save
// that cannot be written leaves the settings naming the set that is still on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

class ColoursJourney : public ::testing::Test {
 protected:
  Journey start() {
    return Journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {"TOLBRIX_HOME=" + home.path().string()}});
  }

  static void openColourSets(Journey& journey) {
    ASSERT_TRUE(journey.waitFor("Access"));
    journey.press("f");
    ASSERT_TRUE(journey.waitFor("Surname prefixes"));
    for (int i = 0; i < 5; ++i) journey.press("Down");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Your own colours"));
  }

  // The first pair made a little different in the set of that place in the menu, and the set
  // left with Esc.
  static void changeFirstPair(Journey& journey, int set) {
    for (int i = 1; i < set; ++i) journey.press("Down");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Screens and titles"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Arrows choose a colour"));
    journey.press("Right");
    journey.press("Up");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Up/Down choose a colour pair"));
  }

  std::string settings() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
      if (entry.path().filename() == "TOLBRIX.CFG")
        return home.read(std::filesystem::relative(entry.path(), home.path()).string());
    return {};
  }

  TempFolder home;
};

TEST_F(ColoursJourney, ASavedPairIsInUseAfterANewStart) {
  Journey::ScreenCell before, changed;
  {
    Journey journey = start();
    openColourSets(journey);
    journey.press("Down");
    journey.press("Down");
    journey.press("Enter");
    // The key help is painted after the body, so the body's colours have arrived once it shows;
    // the list's first entry comes earlier and can stand above a body still in the old colours.
    ASSERT_TRUE(journey.waitFor("Up/Down choose a colour pair"));
    before = journey.cell(22, 10);
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Arrows choose a colour"));
    journey.press("Right");
    journey.press("Up");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Up/Down choose a colour pair"));
    changed = journey.cell(22, 10);
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Save the changes?"));
    journey.press("y");
    ASSERT_TRUE(journey.waitFor("Colour set"));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Surname prefixes"));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Access"));
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  EXPECT_NE(changed.background, before.background);
  EXPECT_EQ(home.read("TOLBRIX/GB/TQ-CUST.COL"),
            "01 : 6,1,0,7,15,0\r\n02 : 7,0,0,7,15,0\r\n03 : 15,0,0,7,15,0\r\n04 : 0,7,7,0,15,7\r\n"
            "05 : 0,7,7,0,15,7\r\n");
  Journey journey = start();
  ASSERT_TRUE(journey.waitFor("Access"));
  // The main menu's colours may come a paint after its text.
  (void)journey.waitUntil([&] { return journey.cell(22, 10).background == changed.background; },
                          "the saved colour at the start");
  const auto after = journey.cell(22, 10);
  EXPECT_EQ(after.background, changed.background);
  EXPECT_EQ(after.foreground, changed.foreground);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

TEST_F(ColoursJourney, ASaveThatCannotBeWrittenKeepsTheSetInUse) {
  home.write("TOLBRIX/GB/TQ-CUST.COL", "01 : 7,0,0,7,0,7\r\n");
  std::filesystem::permissions(home.path() / "TOLBRIX/GB/TQ-CUST.COL", std::filesystem::perms::owner_read);
  Journey journey = start();
  openColourSets(journey);
  changeFirstPair(journey, 1);
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Colour set"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Surname prefixes"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Access"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_EQ(home.read("TOLBRIX/GB/TQ-CUST.COL"), "01 : 7,0,0,7,0,7\r\n");
  const std::string cfg = settings();
  EXPECT_NE(cfg.find("TQ-EGA.COL"), std::string::npos) << cfg;
  EXPECT_EQ(cfg.find("TQ-CUST.COL"), std::string::npos) << cfg;
}

}  // namespace
}  // namespace tolbrix::testing
