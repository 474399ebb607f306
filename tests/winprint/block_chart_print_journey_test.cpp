// A block chart printed the usual way in: the launcher starts the main program, the ancestor
// report writes the chart into the print file, and the launcher prints it to a PDF page whose
// box-drawing characters join as they do on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/block_chart_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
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
      journey.waitUntil([&] { return fs::exists(pdf) && fs::file_size(pdf) > 0; }, "the printed chart"));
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

}  // namespace
}  // namespace tolbrix::testing
