// The document jobs as a user reaches them from the main menu: the guide of the document
// catalogue shown in the viewer, searched, and printed to a file, page 2 alone with a footer.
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

void pressAll(Journey& journey, std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) journey.press(key);
}

TEST(DocumentsJourney, ShowsTheGuideAndPrintsItsSecondPageWithAFooterToAFile) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("GUIDE.DOC"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("SHORT GUIDE"));
  ASSERT_TRUE(journey.waitFor("Enter print"));

  journey.press("Ctrl+F");
  ASSERT_TRUE(journey.waitFor("Search for:"));
  journey.type("living");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Search forward"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("out of lists and reports"));

  journey.press("Enter");  // print it
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("Disk file formats"));
  pressAll(journey, {"Down", "Down", "Down", "Down", "Down"});
  journey.press("Enter");  // RTF
  ASSERT_TRUE(journey.waitFor("Paper size"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("10 point"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Continuous paper"));
  ASSERT_TRUE(journey.waitFor("From page"));  // the guide holds a page break

  // From the confirm item: the first field, then down to the page range.
  pressAll(journey, {"Down", "Down", "Down", "Down", "Down", "Down"});
  journey.type("2");
  journey.press("Down");
  journey.type("2");
  pressAll(journey, {"Down", "Down"});  // past the header to the footer
  journey.type("Y");
  journey.press("Down");  // a changed switch keeps the cursor on its field
  ASSERT_TRUE(journey.waitFor("Own last footer"));
  journey.press("Down");
  journey.type("\"Page \" + STR$(PAGE)");
  pressAll(journey, {"Down", "Down", "Down"});  // own footer, distance, confirm
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        const std::string screen = journey.screen();
        return screen.find("Open the file now?") != std::string::npos ||
               screen.find("Output to") != std::string::npos;
      },
      "the end of the output"));
  if (journey.screen().find("Open the file now?") != std::string::npos) {
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Output to"));
  }

  const std::string rtf = bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.RTF");
  EXPECT_NE(rtf.find("{\\rtf1"), std::string::npos);
  EXPECT_NE(rtf.find("Privacy"), std::string::npos);             // page 2
  EXPECT_EQ(rtf.find("SHORT GUIDE"), std::string::npos);         // page 1 is left out
  EXPECT_NE(rtf.find("Page 2\\par"), std::string::npos) << rtf;  // the footer
  EXPECT_EQ(rtf[rtf.find_last_not_of("\r\n")], '}');             // the job end closes the document

  journey.press("Esc");  // the destination menu ends the job
  ASSERT_TRUE(journey.waitFor("Short guide"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
}

TEST(DocumentsJourney, PrintsTheGuideOnTheDefaultPrinterThroughTheLauncher) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("GUIDE.DOC"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Enter print"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("p");
  ASSERT_TRUE(journey.waitFor("Paper size"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Courier New 10 pt"));
  journey.press("Enter");
  ASSERT_TRUE(printToTheFirstPdfFile(journey));
  // The print file is complete once the menu is back; the launcher prints it to a PDF file and
  // deletes it once the PDF is whole.
  const fs::path pdf = journey.home() / "TOLBRIX" / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(
      journey.waitUntil([&] { return fs::exists(pdf) && !printFileWaiting(journey); }, "the printed PDF"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Short guide"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(bytesOf(pdf).substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace tolbrix::testing
