// The ancestor report's block chart as a user meets it from the main menu of a fresh
// installation: shown in the chart viewer, where a branch is folded away and the chart built
// again without it, and printed page by page into a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/block_chart_steps.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

Journey::Start startInEnglish() {
  return {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/NOLOGO"}, {}, 25, 80};
}

void leaveReport(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_TRUE(leaveDecliningBackup(journey));
}

TEST(BlockChartJourney, FoldsAFatherAwayAndBuildsTheChartAgainWithoutHim) {
  Journey journey(startInEnglish());
  ASSERT_TRUE(reachHendriksBlockChart(journey));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Arrows=whole page"));
  ASSERT_TRUE(journey.waitFor("Geertruida BOS"));
  EXPECT_NE(journey.row(2).find("Willem van der MEER"), std::string::npos) << journey.screen();
  EXPECT_NE(journey.row(5).find("Hendrik van der MEER"), std::string::npos) << journey.screen();
  EXPECT_NE(journey.row(8).find("Geertruida BOS"), std::string::npos) << journey.screen();
  EXPECT_NE(journey.row(5).find("\u251C\u2524 \u221E"), std::string::npos) << journey.row(5);  // ├┤ ∞

  journey.press("F1");
  ASSERT_TRUE(journey.waitFor("Del=fold away"));
  // The cursor starts in the middle of the chart area; Hendrik's block lies up and left of it.
  for (int n = 0; n < 7; ++n) journey.press("Up");
  for (int n = 0; n < 15; ++n) journey.press("Left");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Hendrik"));
  ASSERT_TRUE(journey.waitUntil([&] { return journey.screen().find("Willem") == std::string::npos; },
                                "Hendrik's record sheet"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Willem van der MEER"));
  for (int n = 0; n < 3; ++n) journey.press("Up");
  for (int n = 0; n < 15; ++n) journey.press("Right");
  journey.press("Del");
  ASSERT_TRUE(journey.waitFor("Folded persons are left out"));
  ASSERT_TRUE(journey.waitFor("\u2591\u2591\u2591"));
  EXPECT_NE(journey.row(2).find("\u2591\u2591\u2591"), std::string::npos) << journey.screen();
  journey.type("r");
  ASSERT_TRUE(journey.waitUntil([&] { return journey.screen().find("Willem") == std::string::npos; },
                                "the chart without Willem"));
  ASSERT_TRUE(journey.waitFor("Geertruida BOS"));
  journey.press("Esc");
  leaveReport(journey);
}

TEST(BlockChartJourney, PrintsTheChartIntoAFileWithPageNumbers) {
  Journey journey(startInEnglish());
  ASSERT_TRUE(reachHendriksBlockChart(journey));
  journey.press("Home");
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Disk file formats"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Paper size"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Page layout"));  // taken as it stands
  journey.press("Enter");
  ASSERT_TRUE(answerChartPrintDialog(journey));
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Open the file now?"));
  journey.type("n");
  journey.press("Enter");
  leaveReport(journey);

  std::ifstream file(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT", std::ios::binary);
  const std::string printed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_NE(printed.find("Page 1-1"), std::string::npos) << printed;
  for (const char* name : {"Willem van der MEER", "Hendrik van der MEER", "Geertruida BOS"})
    EXPECT_NE(printed.find(name), std::string::npos) << printed;
  EXPECT_NE(printed.find("\u250C\u2524Willem"), std::string::npos) << printed;      // ┌┤ a father's line
  EXPECT_NE(printed.find("\u2514\u2524Geertruida"), std::string::npos) << printed;  // └┤ a mother's
}

}  // namespace
}  // namespace tolbrix::testing
