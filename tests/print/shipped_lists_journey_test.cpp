// The shipped person and marriage lists of a genealogy imported from GEDCOM, where some persons
// have only a surname or only given names, written to a plain text file with the dates after
// the date format: every line is read. A name has its comma only between two parts, and a date
// keeps its day, month and year in its column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFamily =
    "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
    "0 @I1@ INDI\n1 NAME Albert /WINDSOR/\n1 SEX M\n1 BIRT\n2 DATE 3 FEB 1831\n"
    "0 @I2@ INDI\n1 NAME Beatrice //\n1 SEX F\n1 BIRT\n2 DATE 1 MAR 1834\n1 DEAT\n2 DATE 12 JUN 1901\n"
    "0 @I3@ INDI\n1 NAME /SCOBELL/\n1 SEX M\n"
    "0 @F1@ FAM\n1 HUSB @I3@\n1 WIFE @I2@\n1 MARR\n2 DATE 7 AUG 1856\n"
    "0 TRLR\n";

// The lines of the written file, up to its last line of text.
std::vector<std::string> writtenLines(const fs::path& file) {
  std::vector<std::string> lines = linesOf(bytesOf(file));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// From the main menu through the GEDCOM import of the file into a new genealogy, and back to
// the main menu with it open.
void importTheFamily(Journey& journey, const fs::path& input) {
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), "NAMES"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to work with this genealogy now?", std::chrono::seconds(60)));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "see the report?") || onScreen(journey, "3 persons + 1 marriage"); },
      "the genealogy open"));
  if (onScreen(journey, "see the report?")) {
    journey.type("n");
    journey.press("Enter");
  }
  ASSERT_TRUE(journey.waitFor("3 persons + 1 marriage"));
}

// From the main menu, the list job's key and its first record, the shipped list started with
// the dates after the date format, to the offered plain text file.
void printTheListWithDatesInWords(Journey& journey, const char* key) {
  journey.press(key);
  ASSERT_TRUE(journey.waitFor("Enter print"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("List definition"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Dates after the date format"));
  for (const char* step : {"End", "Up", "Right"}) journey.press(step);
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        const std::string screen = journey.screen();
        const auto at = screen.find("Dates after the date format");
        return at != std::string::npos && screen.substr(at, 70).find("Yes") != std::string::npos;
      },
      "the dates after the date format"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "Dates after"); }, "the options closed"));
  journey.press("f");  // the file format is asked the first time only
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Disk file formats") || onScreen(journey, "Paper size"); }, "the file"));
  if (onScreen(journey, "Disk file formats")) journey.press("Enter");
  ASSERT_TRUE(acceptTheSetUpSteps(journey));
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Open the file now?"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
}

TEST(ShippedListsJourney, WriteNamesWithoutAStrayCommaAndDatesWhole) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  const fs::path input = journey.home() / "names.ged";
  std::ofstream(input, std::ios::binary) << kFamily;
  ASSERT_NO_FATAL_FAILURE(importTheFamily(journey, input));
  const fs::path output = journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT";

  ASSERT_NO_FATAL_FAILURE(printTheListWithDatesInWords(journey, "t"));
  const std::vector<std::string> persons = writtenLines(output);
  const std::vector<std::string> expectedPersons = {
      "Persons with dates                                                    Page :  1",
      "",
      "    No│Name                               │Born      │Died      │Occupation",
      "──────┼───────────────────────────────────┼──────────┼──────────┼──────────────",
      "     1│WINDSOR, Albert                    │03-02-1831│          │",
      "     2│Beatrice                           │01-03-1834│12-06-1901│",
      "     3│SCOBELL                            │          │          │",
  };
  ASSERT_EQ(persons.size(), expectedPersons.size()) << bytesOf(output);
  for (std::size_t n = 0; n < persons.size(); ++n) {
    const std::string& line = persons[n];
    EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), expectedPersons[n]) << "line " << n + 1;
  }
  fs::remove(output);

  ASSERT_NO_FATAL_FAILURE(printTheListWithDatesInWords(journey, "r"));
  const std::vector<std::string> marriages = writtenLines(output);
  ASSERT_GE(marriages.size(), 5u) << bytesOf(output);
  EXPECT_TRUE(marriages[0].starts_with("Marriages ")) << marriages[0];
  EXPECT_TRUE(marriages[0].ends_with("Page :  1")) << marriages[0];
  EXPECT_TRUE(
      marriages[4].starts_with("     1│SCOBELL                  │Beatrice                 │07-08-1856│"))
      << bytesOf(output);
  EXPECT_EQ(marriages.size(), 5u) << bytesOf(output);
}

}  // namespace
}  // namespace tolbrix::testing
