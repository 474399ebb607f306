// The record-list job as a user reaches it from the main menu: the persons of the example
// family printed as a column list to a plain text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

TEST(ListJourney, PrintsThePersonsOfTheExampleFamilyAsAColumnListToAFile) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("t");
  ASSERT_TRUE(journey.waitFor("Enter print"));
  journey.press("Enter");  // the first person
  ASSERT_TRUE(journey.waitFor("Persons with dates"));
  ASSERT_TRUE(journey.waitFor("List definition"));
  for (int i = 0; i < 5; ++i) journey.press("Down");
  journey.press("Enter");  // start
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("Disk file formats"));
  journey.press("Enter");  // plain text in UTF-8, the first driver
  // The driver's paper size and font, when it offers them, then the page layout on its confirm
  // item: each taken as it stands, one screen at a time.
  ASSERT_TRUE(acceptTheSetUpSteps(journey));
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Open the file now?") || onScreen(journey, "Output to"); },
      "the end of the output"));
  if (onScreen(journey, "Open the file now?")) {
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Output to"));
  }
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());

  const std::string text = bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT");
  EXPECT_NE(text.find("Persons with dates"), std::string::npos) << text;
  const auto first = text.find("van der MEER, Willem");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("LAMBERT, Thomas"), std::string::npos);
  // One line per person of the selection, each with its record number at the left.
  std::istringstream lines(text.substr(text.rfind('\n', first) + 1));
  int records = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.find("\xE2\x94\x82") != std::string::npos) ++records;
  EXPECT_EQ(records, 59);
}

}  // namespace
}  // namespace tolbrix::testing
