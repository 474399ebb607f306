// An entry of the utilities menu that asks for a person first: the person list opens on the
// main menu's current person, the person chosen there is the one the job tells about, and
// leaving the list runs nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/installed_command.h"
#include "support/journey.h"
#include "support/menu_steps.h"

namespace tolbrix::testing {
namespace {

void openLifeStoryEntry(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  ASSERT_TRUE(pressThrough(journey, {{"u", "Printing and output programs"},
                                     {"p", "The life story of a person"},
                                     {"l", "Enter chooses this person"}}));
  ASSERT_TRUE(journey.waitFor("van der MEER, Willem"));
}

TEST(UtilitiesMenuJourney, TellsTheLifeOfThePersonChosenInTheList) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openLifeStoryEntry(journey);
  for (int i = 0; i < 6; ++i) journey.press("Down");  // person 7, Hendrik
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("End of the output"));
  // The story stands between the title line and a ruled line on row 24.
  EXPECT_NE(journey.row(1).find("TOLBRIX"), std::string::npos) << journey.screen();
  EXPECT_EQ(journey.row(2), "Hendrik van der MEER") << journey.screen();
  std::string ruled;
  for (int i = 0; i < 80; ++i) ruled += "\u2500";
  EXPECT_EQ(journey.row(24), ruled) << journey.screen();
  EXPECT_NE(journey.row(25).find("End of the output"), std::string::npos) << journey.screen();
  const std::string story = journey.screen();
  EXPECT_NE(story.find("Son of Willem van der MEER and Geertruida BOS."), std::string::npos) << story;
  EXPECT_NE(story.find("to Wilhelmina SCHRÖDER"), std::string::npos) << story;
  EXPECT_EQ(story.find("Cornelia van der MEER"), std::string::npos) << "no one else is told: " << story;
  journey.press("Enter");

  // The list opens again on the person chosen last; Esc there runs nothing.
  openLifeStoryEntry(journey);
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("End of the output"));
  EXPECT_EQ(journey.row(2), "Hendrik van der MEER") << journey.screen();
  journey.press("Enter");
  openLifeStoryEntry(journey);
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_EQ(journey.screen().find("End of the output"), std::string::npos) << journey.screen();
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
}

}  // namespace
}  // namespace tolbrix::testing
