// A block chart printed the usual way in: the launcher starts the main program, the ancestor
// report writes the chart into the print file, and the launcher prints it to a PDF page whose
// box-drawing characters join as they do on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/block_chart_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/menu_steps.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

TEST(BlockChartPrintJourney, TheLauncherPrintsTheChartWithItsLinesJoined) {
  Journey journey({installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {}, {}, 25, 80});
  ASSERT_TRUE(reachHendriksBlockChart(journey));
  journey.press("Home");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Paper size"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Courier New 10 pt"));
  journey.press("Home");
  for (int n = 0; n < 6; ++n) journey.press("Down");  // 10 points
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Page layout"));  // taken as it stands
  journey.press("Enter");
  ASSERT_TRUE(answerChartPrintDialog(journey));
  ASSERT_TRUE(acknowledgeThePdfFile(journey, "C:\\TOLBRIX\\TEXT\\PRINT001.PDF"));
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));

  const fs::path pdf = journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(
      journey.waitUntil([&] { return fs::exists(pdf) && !printFileWaiting(journey); }, "the printed chart"));
  const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_NE(text.find("Page 1-1"), std::string::npos) << text;
  // The launcher draws the box characters as joined lines; the text between them stays text.
  const auto father = text.find("Willem van der MEER"), child = text.find("Hendrik van der MEER   \u221E"),
             mother = text.find("Geertruida BOS");
  ASSERT_NE(child, std::string::npos) << text;
  EXPECT_LT(father, child) << text;
  EXPECT_GT(mother, child) << text;
  EXPECT_EQ(mother - text.rfind('\n', mother), father - text.rfind('\n', father)) << text;
  EXPECT_TRUE(leaveDecliningBackup(journey));
}

// Zoë's detailed chart on A4 landscape in 10 points, with page numbers and whole blocks, is
// two sheets across and three down; the sixth would hold nothing of the chart and is not
// printed. Zoë and her mother are alive: their blocks end with the birth, not a bare "+".
TEST(BlockChartPrintJourney, PrintsTheSheetsThatHoldTheChartAndNoBareSignOfAnUnknownDeath) {
  Journey journey(
      {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Pedigree"));
  journey.press("e");
  ASSERT_TRUE(journey.waitFor("Page 1 of 4"));
  journey.press("End");
  ASSERT_TRUE(journey.waitFor("GIRARD, Zoë Anaïs"));
  for (int n = 0; n < 3; ++n) journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Zoë Anaïs GIRARD [56]"));
  ASSERT_TRUE(journey.waitFor("Go on to the output"));
  journey.press("Home");
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "PDF fan chart"}}));
  journey.press("Home");
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Compact: names only"}}));
  journey.press("Down");  // the definition
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Block charts of ancestors"}}));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Definition         : Detailed: names and dates"));
  journey.press("End");
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Output to"}}));
  journey.press("Home");
  journey.press("Down");
  ASSERT_TRUE(
      pressThrough(journey, {{"Enter", "A4 landscape"}, {"Down", "A4 landscape"}, {"Enter", "10 pt"}}));
  journey.press("Home");
  for (int n = 0; n < 6; ++n) journey.press("Down");  // 10 points
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Page layout"}, {"Enter", "Page numbers"}}));
  journey.press("Home");  // with page numbers
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Blocks at the page edge"}}));
  journey.press("Home");  // whole blocks only
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "Down 3 pages"}}));
  EXPECT_TRUE(onScreen(journey, "Across 2 pages")) << journey.screen();
  ASSERT_TRUE(pressThrough(journey, {{"Enter", "All pages"}}));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(acknowledgeThePdfFile(journey, "C:\\TOLBRIX\\TEXT\\PRINT001.PDF"));

  const fs::path pdf = journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(
      journey.waitUntil([&] { return fs::exists(pdf) && !printFileWaiting(journey); }, "the printed chart"));
  const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.find("Pages:           5"), std::string::npos) << info;
  const char* const headings[] = {"Page 1-1:", "Page 1-2:", "Page 1-3:", "Page 2-1:", "Page 2-2:"};
  for (int page = 1; page <= 5; ++page) {
    const std::string sheet = commandOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " '" + pdf.string() + "' -");
    EXPECT_TRUE(sheet.starts_with(headings[page - 1])) << sheet;
    EXPECT_NE(sheet.find(" * "), std::string::npos) << "a block on every sheet\n" << sheet;
    std::istringstream lines(sheet);
    for (std::string line; std::getline(lines, line);)
      EXPECT_FALSE(line.find_last_not_of(' ') != std::string::npos && line.back() == '+') << line;
  }
  const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' -");
  for (const char* living : {"Zoë Anaïs GIRARD", "Nathalie BÉRARD"}) {
    const auto at = text.find(std::string(living) + "\n");  // the block, not the headings
    ASSERT_NE(at, std::string::npos) << text;
    std::istringstream below(text.substr(text.find('\n', at) + 1));
    std::string born, next;
    std::getline(below, born);
    std::getline(below, next);
    EXPECT_NE(born.find("* "), std::string::npos) << living << "\n" << text;
    EXPECT_EQ(next.find('+'), std::string::npos) << living << ": " << next;
  }
}

}  // namespace
}  // namespace tolbrix::testing
