// A definition from the main menu of a fresh installation: a field added to a copy of the
// standard definition is saved under a new name beside it, is read back with its place, width
// and name, and leaves the standard definition as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

TEST(DefinitionJourney, AddsAFieldToACopyOfTheStandardDefinition) {
  TempFolder home;
  Journey journey({installedCommand(), {"/PATH=GB"}, {"TOLBRIX_HOME=" + home.path().string()}});
  ASSERT_TRUE(journey.waitFor("Access"));
  const std::string standard = home.read("TOLBRIX/GB/STANDARD.DEF");
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Definitions (lists, charts, genealogies)"));
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Genealogy layouts"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("STANDARD.DEF"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("General settings"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Record screen lines"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Ins new"));
  journey.press("End");
  journey.press("Ins");
  ASSERT_TRUE(journey.waitFor("Enter or F8 puts it down"));
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("GEDCOM path"));
  journey.type("Religion");
  journey.press("Tab");
  journey.type("30");
  journey.press("Tab");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Ins new"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Record screen lines"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("General settings"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.press("y");
  ASSERT_TRUE(journey.waitFor("Give the new definition a file name"));
  journey.type("RELIGION.DEF");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Standard definition"));
  journey.press("Enter");
  // Back in the menus of the definitions (after the offer to convert, when the transfer module is
  // there), which Esc leaves one by one.
  for (int i = 0; i < 4 && !journey.waitFor("Access", std::chrono::seconds(2)); ++i) journey.press("Esc");
  ASSERT_TRUE(leaveDecliningBackup(journey));

  const std::string written = home.read("TOLBRIX/GB/RELIGION.DEF");
  EXPECT_NE(written.find("=Religion,45,30,30,19,18,\"\",\"\"\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("n_fields=23\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("FIELD_SURNAME=Surname\r\n"), std::string::npos) << written;
  EXPECT_EQ(home.read("TOLBRIX/GB/STANDARD.DEF"), standard);
  EXPECT_NE(home.read("TOLBRIX/GB/DEFFILES.CAT").find("RELIGION.DEF,Standard definition"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::testing
