// The function-key card as a user prints it from the utilities: a PDF with the keys filled in,
// for the desktop's viewer, and a desktop without a viewer for it says so in words, with only the
// opener's own reason and nothing that the programs it tried write on the program's screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// An opener of the desktop that does what the script says.
void writeOpener(const fs::path& folder, const std::string& script) {
  fs::create_directories(folder);
  std::ofstream(folder / "xdg-open", std::ios::trunc) << "#!/bin/sh\n" << script;
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
}

void printTheCard(Journey& journey) {
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Printing and output programs"));
  journey.press("p");
  ASSERT_TRUE(journey.waitFor("The function-key sheet"));
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("Card of the function keys"));
  journey.press("Enter");
}

TEST(FunctionKeySheetJourney, OpensTheCardAsAPdfAndSaysWhenNoViewerOpensIt) {
  const TempFolder desktop;
  const fs::path opened = desktop / "opened";
  writeOpener(
      desktop / "bin",
      "echo 'lynx: not found'\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
      "echo '[1231/014000.512:ERROR:ozone_platform_x11.cc(240)] Missing X server or $DISPLAY' >&2\nexit 3\n");
  Journey journey({installedCommand(),
                   {"/PATH=GB", "/NOLOGO"},
                   {"PATH=" + (desktop / "bin").string() + ":" + std::getenv("PATH")},
                   25,
                   80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  const fs::path tolbrix = journey.home() / "TOLBRIX";
  const fs::path sheet = tolbrix / "TEMP" / "f-key.pdf";

  printTheCard(journey);
  ASSERT_TRUE(journey.waitFor("No program on this computer can show this file:"));
  EXPECT_TRUE(onScreen(journey, sheet.string().substr(0, 40))) << journey.screen();
  EXPECT_TRUE(onScreen(journey, "xdg-open: no method available for opening")) << journey.screen();
  EXPECT_FALSE(onScreen(journey, "lynx: not found")) << journey.screen();
  EXPECT_FALSE(onScreen(journey, "Missing X server")) << journey.screen();
  EXPECT_TRUE(onScreen(journey, "Install a program for files of this kind")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(
      journey.waitUntil([&] { return !onScreen(journey, "No program on this computer"); }, "the notice"));
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_TRUE(journey.row(1).starts_with(" EXAMPLE │ Main menu │")) << journey.screen();
  EXPECT_TRUE(journey.row(1).ends_with("│ TOLBRIX 3.51")) << journey.screen();
  EXPECT_FALSE(onScreen(journey, "xdg-open")) << journey.screen();

  // With a viewer the card is opened: a PDF that shows the keys' texts under its title.
  writeOpener(desktop / "bin", "printf '%s\\n' \"$@\" > '" + opened.string() + "'\n");
  printTheCard(journey);
  ASSERT_TRUE(journey.waitUntil([&] { return fs::exists(opened); }, "the viewer"));
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_EQ(bytesOf(opened), sheet.string() + "\n");
  EXPECT_FALSE(onScreen(journey, "No program")) << journey.screen();
  const std::string check = commandOutput("qpdf --check '" + sheet.string() + "' 2>&1");
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  const std::string card = commandOutput("pdftotext -layout '" + sheet.string() + "' -");
  EXPECT_NE(card.find("TOLBRIX Card of the function keys"), std::string::npos) << card;
  EXPECT_NE(card.find("Alt-F12"), std::string::npos) << card;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
