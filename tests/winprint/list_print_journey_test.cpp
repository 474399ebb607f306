// The person list printed the usual way in, through the launcher to its PDF printer: every
// person reaches paper, page after page under the list's title, number and headings, inside
// the edge that a printer leaves, and the user
// is told which file holds the pages. The list itself ends each sheet, before the launcher has to. On the way
// the display options are read by their names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/menu_steps.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kPersonsInTheExample = 59;

std::size_t occurrences(const std::string& text, std::string_view part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

TEST(ListPrintJourney, EveryPersonReachesThePdfPagesAndTheUserIsToldWhere) {
  Journey journey(
      {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/PATH=GB", "/WDEBUG=1"}, {}});
  ASSERT_TRUE(journey.waitFor("Access"));
  ASSERT_TRUE(pressThrough(journey, {{"t", "Enter print"}, {"Enter", "Start"}, {"End", "Start"}}));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));

  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Dates after the date format"));
  const std::string options = journey.screen();
  for (const char* label : {"Surname before its prefix", "Surname in capitals", "Only the first given name",
                            "Given names as initials", "Empty person fields filled from their stand-in",
                            "Empty marriage fields filled from their stand-in"})
    EXPECT_NE(options.find(label), std::string::npos) << label << "\n" << options;
  EXPECT_EQ(options.find("║  Names and dates in the output"), std::string::npos) << options;
  journey.press("Esc");
  ASSERT_TRUE(journey.waitUntil([&] { return journey.screen().find("Dates after") == std::string::npos; },
                                "the options closed"));

  ASSERT_TRUE(pressThrough(journey, {{"p", "Paper size"}, {"Down", "A4 landscape"}, {"Enter", "10 pt"}}));
  journey.press("Home");
  for (int n = 0; n < 6; ++n) journey.press("Down");  // 10 points
  journey.press("Enter");
  const fs::path pdf = journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(journey.waitFor("Confirm"));
  journey.press("Enter");
  // Whenever the file can be seen it is whole: the launcher writes it under a hidden name first.
  std::vector<std::string> seen;
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        if (fs::exists(pdf)) seen.push_back(bytesOf(pdf));
        return onScreen(journey, "The pages have been printed to this PDF file:");
      },
      "the notice of the PDF file"));
  for (const std::string& bytes : seen) EXPECT_NE(bytes.find("%%EOF"), std::string::npos) << bytes.size();
  ASSERT_TRUE(acknowledgeThePdfFile(journey, "C:\\TOLBRIX\\TEXT\\PRINT001.PDF"));
  ASSERT_TRUE(journey.waitFor("Output to"));
  for (const auto& entry : fs::directory_iterator(pdf.parent_path()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  ASSERT_TRUE(
      journey.waitUntil([&] { return fs::exists(pdf) && !printFileWaiting(journey); }, "the printed list"));
  const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  std::vector<int> everyone(kPersonsInTheExample);
  for (int n = 0; n < kPersonsInTheExample; ++n) everyone[static_cast<std::size_t>(n)] = n + 1;
  EXPECT_EQ(printedRecordNumbers(text), everyone) << text;
  EXPECT_NE(text.find("LAMBERT, Thomas"), std::string::npos) << text;
  // Every sheet can be put back in order: each carries the title, its number and the headings.
  for (int page = 1; page <= 2; ++page) {
    const std::string sheet = commandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " '" + pdf.string() + "' -");
    EXPECT_TRUE(
        std::regex_search(sheet, std::regex("^Persons with dates +Page : +" + std::to_string(page) + "\n")))
        << sheet;
    EXPECT_TRUE(std::regex_search(sheet, std::regex(R"(\n +No\W+Name\W+Born\W+Died\W+Occupation\n)")))
        << sheet;
  }
  // The main program ended the first sheet itself; the launcher had no sheet to continue.
  const std::string log = bytesOf(journey.home() / "TOLBRIX" / "TEMP" / "TQWINPRN.LOG");
  EXPECT_EQ(occurrences(log, "FORM-L009 start"), 2u) << log;
  EXPECT_EQ(occurrences(log, "sheet full"), 0u) << log;

  // The first word, the list's title, stands inside the sixth of an inch (12 points, less the
  // glyph's own rise) that an office printer cannot reach.
  const std::string boxes = commandOutput("pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' -");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(boxes, first, std::regex(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)")re")))
      << boxes;
  EXPECT_GE(std::stod(first[1]), 11.5) << boxes;
  EXPECT_GE(std::stod(first[2]), 11.5) << boxes;

  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_TRUE(leaveDecliningBackup(journey));
}

// A job printed for a launcher that has gone is not printed: the user is told that, and where
// the pages wait, and nothing speaks of a PDF file that never comes. The main program is started
// as the launcher starts it, in the installation that the launcher laid out and then left.
TEST(ListPrintJourney, WithTheLauncherGoneTheUserIsToldWhereThePagesWait) {
  Journey layout(
      {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/PATH=GB", "/NOLOGO"}, {}});
  ASSERT_TRUE(layout.waitFor("Access"));
  EXPECT_TRUE(leaveDecliningBackup(layout));
  Journey journey({"/bin/sh",
                   {"-c",
                    "cd \"$TOLBRIX_HOME/TOLBRIX\" && exec ./TOLBRIX-32.EXE /WIN:TQ0A1B2C.TMP /TEMP:TEMP\\\\ "
                    "/PATH=GB /NOLOGO"},
                   {},
                   25,
                   80},
                  layout.home());
  ASSERT_TRUE(journey.waitFor("Access"));
  ASSERT_TRUE(pressThrough(journey, {{"t", "Enter print"}, {"Enter", "Start"}, {"End", "Start"}}));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Printer: TOLBRIX PDF"));
  ASSERT_TRUE(pressThrough(journey, {{"p", "Paper size"}, {"Enter", " pt"}, {"Enter", "Confirm"}}));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The print utility TQWINPRN is no longer running,"));
  ASSERT_TRUE(journey.waitFor("Press a key"));
  const std::string told = journey.screen();
  EXPECT_NE(told.find("so the pages have not been printed. They are kept in this file:"), std::string::npos)
      << told;
  EXPECT_NE(told.find("C:\\TOLBRIX\\TEMP\\TQ0A1B2C.TMP"), std::string::npos) << told;
  EXPECT_EQ(told.find("PDF"), std::string::npos) << told;
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  EXPECT_FALSE(onScreen(journey, "The pages have been printed")) << journey.screen();
  const fs::path temp = layout.home() / "TOLBRIX" / "TEMP";
  EXPECT_NE(bytesOf(temp / "TQ0A1B2C.TMP").find("van der MEER, Willem"), std::string::npos);
  EXPECT_FALSE(fs::exists(layout.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
