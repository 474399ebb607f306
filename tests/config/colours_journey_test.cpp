// The colour screen from the main menu of a fresh installation: a pair changed in the user's own
// set is saved as TQ-CUST.COL, named in the settings and in use again after a new start.
#include <gtest/gtest.h>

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
    ASSERT_TRUE(journey.waitFor("Screens and titles"));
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
  const auto after = journey.cell(22, 10);
  EXPECT_EQ(after.background, changed.background);
  EXPECT_EQ(after.foreground, changed.foreground);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
