// An output program's input form on a real terminal: drawn, moved through and filled with keys,
// with a field that appears once another one asks for it.
#include <filesystem>
#include <fstream>

#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

constexpr std::string_view kProgram =
    "MENU \"Family sheet\"\r\n"
    "DEFITEM \"Title        \", \"Our family\", #1$, \"\"\r\n"
    "DEFITEM \"Generations  \", 2, #1, \"09\"\r\n"
    "DEFITEM\r\n"
    "DEFITEM \"Notes (Y/N)  \", 1, #2$, \"NNYY\"\r\n"
    "DEFITEM \"Note width   \", 3, #2, \"09\", #2$ = \"Y\", \"0\"\r\n"
    "END MENU\r\n"
    "END\r\n";

Journey::Start demo(const std::filesystem::path& source) {
  return {buildFolder() / "tests" / "form-demo", {shippedTree().string(), "GB", source.string()}, {}};
}

TEST(InputFormJourney, TheFormIsFilledWithTheKeyboard) {
  TempFolder folder;
  const auto source = folder.path() / "SHEET.VTX";
  std::ofstream(source, std::ios::binary) << kProgram;
  Journey journey(demo(source));
  ASSERT_TRUE(journey.waitFor("Family sheet"));
  EXPECT_TRUE(journey.waitFor("Title        Our family"));
  EXPECT_TRUE(journey.waitFor("OK"));
  EXPECT_EQ(journey.screen().find("Note width"), std::string::npos) << "hidden until notes are asked for";
  journey.press("Home");
  journey.press("Down");
  journey.type("4");
  journey.press("Down");
  journey.type("y");
  journey.press("Down");
  ASSERT_TRUE(journey.waitFor("Note width")) << "shown once the notes are asked for";
  journey.type("60");
  journey.press("Enter");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Finished"));
  EXPECT_TRUE(journey.waitFor("#1$=[Our family] #2$=[Y]"));
  EXPECT_TRUE(journey.waitFor("#1=[4] #2=[60]"));
  journey.press("Enter");
  EXPECT_TRUE(journey.waitForExit());
}

TEST(InputFormJourney, EscLeavesTheFormAndStopsTheProgram) {
  TempFolder folder;
  const auto source = folder.path() / "SHEET.VTX";
  std::ofstream(source, std::ios::binary) << kProgram;
  Journey journey(demo(source));
  ASSERT_TRUE(journey.waitFor("Family sheet"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Stopped"));
  EXPECT_EQ(journey.screen().find("Family sheet"), std::string::npos) << "the screen under the form is back";
  journey.press("Enter");
  EXPECT_TRUE(journey.waitForExit());
}

// What a command of SHELL writes goes to the user's terminal, and the program's screen is whole
// again afterwards: nothing of the command's output is left standing in it.
TEST(InputFormJourney, TheScreenIsDrawnAgainAfterAShellCommand) {
  TempFolder folder;
  const auto source = folder.path() / "SHELL.VTX";
  std::ofstream(source, std::ios::binary)
      << "MENU \"Family sheet\"\r\nDEFITEM \"Title        \", \"Our family\", #1$, \"\"\r\nEND MENU\r\n"
         "SHELL \"nosuchprogram\"\r\nEND\r\n";
  Journey journey(demo(source));
  ASSERT_TRUE(journey.waitFor("Title        Our family"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Finished"));
  EXPECT_NE(journey.output().find("Program not found: nosuchprogram"), std::string::npos);
  EXPECT_TRUE(
      journey.waitUntil([&] { return journey.screen().find("Program not found") == std::string::npos; },
                        "the program's own screen"))
      << journey.screen();
  EXPECT_NE(journey.screen().find("Form demo"), std::string::npos) << journey.screen();
  EXPECT_EQ(journey.screen().find("Family sheet"), std::string::npos) << journey.screen();
  EXPECT_TRUE(journey.waitFor("#1$=[Our family] #2$=[]"));
  journey.press("Enter");
  EXPECT_TRUE(journey.waitForExit());
}

}  // namespace
}  // namespace tolbrix::testing
