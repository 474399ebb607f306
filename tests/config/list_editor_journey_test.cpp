// The list editor from the utilities' definitions menu of a fresh installation: a column heading
// changed in the person list with dates is written back to its file, whole to its last line end, and heads
// the record list after a new start.
#include <gtest/gtest.h>

#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

TEST(ListEditorJourney, AChangedHeadingShowsInThePersonList) {
  TempFolder home;
  {
    Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {"TOLBRIX_HOME=" + home.path().string()}});
    ASSERT_TRUE(journey.waitFor("Access"));
    journey.press("u");
    ASSERT_TRUE(journey.waitFor("Definitions (lists, charts, genealogies)"));
    journey.press("d");
    ASSERT_TRUE(journey.waitFor("Lists of persons"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Change a definition"));
    journey.press("Up");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Persons with dates"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Total width: 79"));
    journey.press("Tab");
    ASSERT_TRUE(journey.waitFor("Column 2"));
    for (int i = 0; i < 8; ++i) journey.press("Down");
    journey.type("Full name");
    journey.press("Tab");
    ASSERT_TRUE(journey.waitFor("Column 3"));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Save the changes?"));
    journey.press("y");
    ASSERT_TRUE(journey.waitFor("Genealogy layouts"));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Open genealogy"));
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  Journey again({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {"TOLBRIX_HOME=" + home.path().string()}});
  ASSERT_TRUE(again.waitFor("Access"));
  again.press("Enter");
  ASSERT_TRUE(again.waitFor("All Persons"));
  again.press("D");
  ASSERT_TRUE(again.waitFor("Another list layout"));
  again.press("Down");
  again.press("Enter");
  ASSERT_TRUE(again.waitFor("Persons with dates"));
  again.press("Enter");
  EXPECT_TRUE(again.waitFor("Full name"));
  again.press("Esc");
  ASSERT_TRUE(again.waitFor("Access"));
  ASSERT_TRUE(leaveDecliningBackup(again));
  const std::string file = home.read("TOLBRIX/GB/NAMEDATE.LST");
  EXPECT_NE(file.find("\xB3,"
                      "Full name"),
            std::string::npos);
  EXPECT_TRUE(file.ends_with("\r\n")) << "the saved list ends without a line end";
}

}  // namespace
}  // namespace tolbrix::testing
