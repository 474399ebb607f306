// An output program as a user reaches it from the main menu: the life stories of the example
// family's persons, written by the shipped program to a plain text file, once for everyone and
// once for the current person alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// From the destination menu to the file: the first plain-text driver (asked for only the first
// time), its set-up steps and the page layout taken as they stand, and the file name offered.
void printToFile(Journey& journey) {
  journey.press("f");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Disk file formats") || onScreen(journey, "Paper size"); },
      "the file set-up"));
  if (onScreen(journey, "Disk file formats")) {
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "Disk file formats"); }, "the driver"));
  }
  ASSERT_TRUE(acceptTheSetUpSteps(journey));
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Open the file now?") || onScreen(journey, "Step back"); },
      "the end of the output"));
  if (onScreen(journey, "Open the file now?")) {
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Step back"));
  }
}

TEST(ProgramJourney, WritesTheLifeStoriesOfThePersonsToAFile) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("t");
  ASSERT_TRUE(journey.waitFor("Enter print"));
  journey.press("Enter");  // the first person
  ASSERT_TRUE(journey.waitFor("List definition"));
  journey.press("Enter");  // the form
  ASSERT_TRUE(journey.waitFor("Output program"));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Life story of each person"));
  ASSERT_TRUE(journey.waitFor("All persons of the selection (59)"));
  journey.press("End");
  journey.press("Enter");  // start: the program is compiled and the destinations offered
  ASSERT_TRUE(journey.waitFor("Output to"));
  printToFile(journey);
  const fs::path file = journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT";
  const std::string everyone = bytesOf(file);
  EXPECT_NE(everyone.find("Willem van der MEER\r\nBorn abt 1768 in Leiden. Occupation: weaver."),
            std::string::npos)
      << everyone;
  EXPECT_NE(everyone.find("Son of Willem van der MEER and Geertruida BOS."), std::string::npos);
  EXPECT_NE(everyone.find("Married 02-05-1796 in Leiden to Geertruida BOS."), std::string::npos);
  EXPECT_NE(everyone.find("LAMBERT"), std::string::npos) << "the last persons are there too";
  EXPECT_TRUE(fs::exists(journey.home() / "TOLBRIX" / "GB" / "OUTPUT" / "GB" / "LIFE.BIN"))
      << "compiled beside its source, in the folder of the output language";

  // Back in the job menu, the current person alone.
  journey.press("Home");
  for (int i = 0; i < 4; ++i) journey.press("Down");
  journey.press("Enter");  // step back
  ASSERT_TRUE(journey.waitFor("Which persons"));
  for (int i = 0; i < 3; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Only Willem van der MEER [1]"));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Only [1]"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  fs::remove(file);
  printToFile(journey);
  const std::string one = bytesOf(file);
  EXPECT_EQ(one.find("Willem van der MEER"), 0U) << one;
  EXPECT_EQ(one.find("Geertruida BOS\r\n"), std::string::npos) << "no one else: " << one;

  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
}

}  // namespace
}  // namespace tolbrix::testing
