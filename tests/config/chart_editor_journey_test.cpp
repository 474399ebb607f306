// The chart editor from the utilities' definitions menu of a fresh installation: the compact
// ancestor chart switched to double lines is saved, and the block chart draws its connections
// with them; a block's name line changed is drawn so in the chart; a field's expression that does
// not compile cannot be left behind.
#include <gtest/gtest.h>

#include "support/block_chart_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

Journey::Start startInEnglish() {
  return {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN), {"/NOLOGO"}, {}, 25, 80};
}

// Answers the question on saving the chart and leaves the program from the definitions menu.
void answerSaveAndLeave(Journey& journey, std::string_view letter) {
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.press(letter);
  ASSERT_TRUE(journey.waitFor("Genealogy layouts"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Open genealogy"));
  EXPECT_TRUE(leaveDecliningBackup(journey));
}

// Hendrik's compact block chart on the screen, and the way back out of the program.
void showHendriksChart(Journey& journey, StartOfInstallation start = StartOfInstallation::First) {
  ASSERT_TRUE(reachHendriksBlockChart(journey, start));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Arrows=whole page"));
}
void leaveTheChart(Journey& journey) {
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_TRUE(leaveDecliningBackup(journey));
}

void switchToDoubleLines(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Access"));
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Definitions (lists, charts, genealogies)"));
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Ancestor block charts"));
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Change a definition"));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Compact: names only"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("double lines (Y/N)?"));
  journey.press("Down");  // the relation block's size is the person block's here
  journey.press("Down");
  journey.press("y");
  ASSERT_TRUE(
      journey.waitUntil([&] { return journey.row(14).find("? Y") != std::string::npos; }, "double lines"));
  journey.press("Esc");
  ASSERT_NO_FATAL_FAILURE(answerSaveAndLeave(journey, "y"));
}

// From the main menu to the expression of the first person block's name line in the compact
// ancestor chart, with the cursor at its end.
void openTheFirstNameExpression(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Access"));
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Definitions (lists, charts, genealogies)"));
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Ancestor block charts"));
  journey.press("a");
  ASSERT_TRUE(journey.waitFor("Change a definition"));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Compact: names only"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Person block"));
  for (int i = 0; i < 3; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Fields in the block"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Place (Enter to move it)"));
  journey.press("Up");
  ASSERT_TRUE(journey.waitFor("F1 field"));
  journey.press("End");
}

// Leaves the field editor through the block editor and saves the chart.
void saveTheChangedBlock(Journey& journey) {
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Lines and fixed text of the block"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Second person block"));
  journey.press("Esc");
  ASSERT_NO_FATAL_FAILURE(answerSaveAndLeave(journey, "y"));
}

TEST(ChartEditorJourney, DoubleLinesChosenInTheEditorJoinTheBlocksOfTheChart) {
  Journey editing(startInEnglish());
  switchToDoubleLines(editing);
  const std::string saved = bytesOf(editing.home() / "TOLBRIX" / "GB" / "ANCSHORT.BLK");
  EXPECT_EQ(saved.find("\r\n"), saved.size() - 2) << "the saved chart is not one line with its line end";
  Journey journey(startInEnglish(), editing.home());
  ASSERT_NO_FATAL_FAILURE(showHendriksChart(journey, StartOfInstallation::Later));
  ASSERT_TRUE(journey.waitFor("Geertruida BOS"));
  EXPECT_NE(journey.row(5).find("\u255E\u2563"), std::string::npos) << journey.screen();  // ╞╣
  leaveTheChart(journey);
}

TEST(ChartEditorJourney, AChangedBlockLineShowsInTheChart) {
  Journey editing(startInEnglish());
  ASSERT_TRUE(editing.waitFor("Nederlands"));
  editing.press("Down");
  editing.press("Enter");
  ASSERT_NO_FATAL_FAILURE(openTheFirstNameExpression(editing));
  editing.type("+\"*\"");
  ASSERT_NO_FATAL_FAILURE(saveTheChangedBlock(editing));
  Journey journey(startInEnglish(), editing.home());
  ASSERT_NO_FATAL_FAILURE(showHendriksChart(journey, StartOfInstallation::Later));
  EXPECT_TRUE(journey.waitFor("Geertruida BOS*")) << journey.screen();
  leaveTheChart(journey);
}

TEST(ChartEditorJourney, TheFieldEditorKeepsAChangedExpressionUntilItCompiles) {
  Journey journey({installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN),
                   {"/PATH=GB", "/NOLOGO"},
                   {},
                   25,
                   80});
  ASSERT_NO_FATAL_FAILURE(openTheFirstNameExpression(journey));
  journey.type("+((");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("This expression is not right"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Surname+(("));
  for (int i = 0; i < 3; ++i) journey.press("Backspace");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Lines and fixed text of the block"));
  EXPECT_EQ(journey.screen().find("This expression is not right"), std::string::npos);
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Second person block"));
  journey.press("Esc");
  answerSaveAndLeave(journey, "n");
}

}  // namespace
}  // namespace tolbrix::testing
