// The screen toolkit in a real pseudo-terminal: the demo program's menu, list, line editor,
// dialogs, form and keyboard macros, driven by keys and judged by what the screen shows.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/journey.h"

namespace tolbrix::testing {
namespace {

Journey::Start demo() {
  return {buildFolder() / "tests" / "toolkit-demo", {shippedTree().string(), "GB"}, {}};
}

// Waits for the result line, then presses a key to come back to the menu.
::testing::AssertionResult resultIs(Journey& journey, const std::string& result) {
  auto seen = journey.waitFor(result);
  if (seen) journey.press("Enter");
  return seen;
}

TEST(ToolkitJourney, MenuHotkeysEscAndTheListPicker) {
  Journey journey(demo());
  ASSERT_TRUE(journey.waitFor("Main menu"));
  EXPECT_TRUE(journey.waitFor("Quit"));
  journey.press("Esc");
  ASSERT_TRUE(resultIs(journey, "Menu: [Esc]"));
  ASSERT_TRUE(journey.waitFor("Main menu"));
  journey.press("l");
  ASSERT_TRUE(journey.waitFor("Ancestors"));
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  EXPECT_TRUE(resultIs(journey, "List: [4 <13>]")) << "Down skips the empty item";
  journey.press("l");
  ASSERT_TRUE(journey.waitFor("Ancestors"));
  journey.press("s");
  EXPECT_TRUE(resultIs(journey, "List: [5 <13>]")) << "a hotkey chooses";
  journey.press("l");
  ASSERT_TRUE(journey.waitFor("Ancestors"));
  journey.press("Up");
  EXPECT_TRUE(resultIs(journey, "List: [1 <0+72>]")) << "Up on the first item is a listed key";
  journey.press("q");
  EXPECT_TRUE(journey.waitForExit());
}

TEST(ToolkitJourney, LineEditorKeysAndHistory) {
  Journey journey(demo());
  ASSERT_TRUE(journey.waitFor("Main menu"));
  journey.press("e");
  ASSERT_TRUE(journey.waitFor("Name:"));
  journey.type("Smyth");
  journey.press("Left");
  journey.press("Left");
  journey.press("Backspace");
  journey.type("i");
  journey.press("End");
  journey.type("e");
  journey.press("Enter");
  ASSERT_TRUE(resultIs(journey, "Typed: [Smithe] key [<13>]"));
  journey.press("e");
  ASSERT_TRUE(journey.waitFor("Name:"));
  journey.press("Ctrl+End");
  journey.type("Jones");
  journey.press("Enter");
  ASSERT_TRUE(resultIs(journey, "Typed: [Jones]"));
  journey.press("e");
  ASSERT_TRUE(journey.waitFor("Name:"));
  journey.press("Ctrl+Down");
  journey.press("Ctrl+Down");
  journey.press("Up");
  EXPECT_TRUE(resultIs(journey, "Typed: [Smithe] key [<0+72>]")) << "two steps back in the history";
}

void writeFile(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "a line\n";
}

TEST(ToolkitJourney, OpenDialogTakesATypedLinuxPathAndPagesThroughAFolder) {
  Journey journey(demo());
  for (int i = 10; i < 50; ++i) writeFile(journey.home() / ("NOTE" + std::to_string(i) + ".TXT"));
  writeFile(journey.home() / "sub" / "tree.ged");
  ASSERT_TRUE(journey.waitFor("Main menu"));
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("Open a file"));
  EXPECT_TRUE(journey.waitFor("NOTE10.TXT"));
  EXPECT_EQ(journey.screen().find("NOTE49.TXT"), std::string::npos) << "one page holds 13 lines";
  journey.press("Down");
  journey.press("PgDn");
  journey.press("PgDn");
  journey.press("PgDn");
  EXPECT_TRUE(journey.waitFor("NOTE46.TXT")) << "a page is 12 lines on";
  journey.press("End");
  EXPECT_TRUE(journey.waitFor("NOTE49.TXT"));
  journey.press("Tab");
  ASSERT_TRUE(journey.waitFor("File name:"));
  journey.type((journey.home() / "sub" / "tree.ged").string());
  journey.press("Enter");
  EXPECT_TRUE(resultIs(journey, "Opened: [C:\\sub\\tree.ged]"));
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("Open a file"));
  journey.type("missing.txt");
  journey.press("Enter");
  EXPECT_TRUE(journey.waitFor("This file does not exist:"));
  journey.press("Enter");
  journey.press("Esc");
  EXPECT_TRUE(resultIs(journey, "Opened: []"));
}

TEST(ToolkitJourney, SaveDialogAddsTheDefaultExtensionAndAsksBeforeReplacing) {
  Journey journey(demo());
  writeFile(journey.home() / "OLD.GED");
  ASSERT_TRUE(journey.waitFor("Main menu"));
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("Save as"));
  journey.press("Ctrl+Home");
  journey.press("Ctrl+End");
  journey.type("old.txt");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to replace it?")) << "old.txt is saved as OLD.GED, which exists";
  journey.press("y");
  EXPECT_TRUE(resultIs(journey, "Saved: [C:\\old.GED]"));
}

TEST(ToolkitJourney, FormAcceptsAndRefusesValues) {
  Journey journey(demo());
  ASSERT_TRUE(journey.waitFor("Main menu"));
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("A new person"));
  journey.press("Enter");
  EXPECT_TRUE(journey.waitFor("A surname is needed"));
  journey.type("Smith");
  journey.press("Tab");
  journey.type("John");
  journey.press("Enter");
  journey.type("99x");
  journey.press("Enter");
  EXPECT_TRUE(journey.waitFor("A year from 1000 to 2100"));
  journey.press("Backspace");
  journey.press("Backspace");
  journey.type("1850");
  journey.press("Enter");
  journey.type("Rome");
  journey.press("Up");
  journey.press("Up");
  journey.press("F10");
  EXPECT_TRUE(resultIs(journey, "Form: [Smith|John|1850|Rome]"));
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("A new person"));
  journey.press("Esc");
  EXPECT_TRUE(resultIs(journey, "Form: [cancelled]"));
}

TEST(ToolkitJourney, MacroRecordedWithCtrlAltDigitPlaysWithAltDigit) {
  Journey journey(demo());
  ASSERT_TRUE(journey.waitFor("Main menu"));
  journey.press("e");
  ASSERT_TRUE(journey.waitFor("Name:"));
  journey.press("Ctrl+Alt+1");
  ASSERT_TRUE(journey.waitFor("Recording keyboard macro"));
  journey.type("Rome");
  journey.press("Ctrl+Alt+1");
  ASSERT_TRUE(journey.waitUntil([&] { return journey.row(1).find("Recording") == std::string::npos; },
                                "the end of the recording"));
  journey.press("Enter");
  ASSERT_TRUE(resultIs(journey, "Typed: [Rome]"));
  EXPECT_TRUE(std::filesystem::exists(journey.home() / "ALT1.KEY"));
  journey.press("e");
  ASSERT_TRUE(journey.waitFor("Name:"));
  journey.press("Ctrl+End");
  journey.press("Alt+1");
  journey.press("Alt+1");
  journey.press("Enter");
  EXPECT_TRUE(resultIs(journey, "Typed: [RomeRome]"));
}

}  // namespace
}  // namespace tolbrix::testing
