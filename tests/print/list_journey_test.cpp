// The record-list job as a user reaches it from the main menu: the persons of the example
// family as a column list to a plain text file, the screen, the viewer and a printer port, and
// the privacy limit after a screen image that was stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

void pressAll(Journey& journey, std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) journey.press(key);
}

// From the main menu to the list job of the first person, its menu showing the column list.
void openListJob(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("t");
  ASSERT_TRUE(journey.waitFor("Enter print"));
  journey.press("Enter");  // the first person
  ASSERT_TRUE(journey.waitFor("Persons with dates"));
  ASSERT_TRUE(journey.waitFor("List definition"));
}

// From the first item of the job menu to its start button.
void startTheList(Journey& journey) {
  pressAll(journey, {"Down", "Down", "Down", "Down", "Down"});
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
}

// From the main menu, the list of all persons started and its disk file formats shown.
void openTheListsFileFormats(Journey& journey) {
  ASSERT_NO_FATAL_FAILURE(openListJob(journey));
  ASSERT_NO_FATAL_FAILURE(startTheList(journey));
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("Disk file formats"));
}

// From the job menu on its form item, the screen image of all records, started.
void startTheScreenImage(Journey& journey) {
  journey.press("Enter");  // the form
  ASSERT_TRUE(journey.waitFor("Screen image"));
  pressAll(journey, {"Up", "Up", "Enter"});
  ASSERT_TRUE(journey.waitFor("Memo texts"));
  pressAll(journey, {"Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(journey.waitFor("Output to"));
}

// The file name as offered, the output and the viewer question declined.
void writeTheOfferedFile(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Open the file now?") || onScreen(journey, "Output to"); },
      "the end of the output"));
  if (onScreen(journey, "Open the file now?")) {
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Output to"));
  }
}

// The output to the file that the destination menu offers, in the first file format.
void printToTheOfferedFile(Journey& journey) {
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("Disk file formats"));
  journey.press("Enter");  // plain text in UTF-8, the first driver
  ASSERT_TRUE(acceptTheSetUpSteps(journey));
  writeTheOfferedFile(journey);
}

// In the destination menu, the privacy of the output set to persons with a known date of death.
void showOnlyTheDead(Journey& journey) {
  journey.press("r");
  ASSERT_TRUE(journey.waitFor("Privacy of the output"));
  pressAll(journey, {"Up", "Enter"});
  ASSERT_TRUE(journey.waitFor("Also persons with a known date of death"));
  pressAll(journey, {"Up", "Up", "Up", "Up", "Enter"});
  ASSERT_TRUE(journey.waitFor("Text in place of protected data"));
  pressAll(journey, {"Down", "Down", "Enter"});
  ASSERT_TRUE(journey.waitFor("Privacy: Also persons with a known date of death"));
}

void leaveTheJobAndTheProgram(Journey& journey) {
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
}

int recordLines(const std::string& text, std::string_view first) {
  const auto at = text.find(first);
  if (at == std::string::npos) return 0;
  std::istringstream lines(text.substr(text.rfind('\n', at) + 1));
  int records = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.find("\xE2\x94\x82") != std::string::npos || line.find('\xB3') != std::string::npos) ++records;
  return records;
}

TEST(ListJourney, PrintsThePersonsOfTheExampleFamilyAsAColumnListToAFile) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openListJob(journey);
  startTheList(journey);
  printToTheOfferedFile(journey);
  leaveTheJobAndTheProgram(journey);

  const std::string text = bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT");
  EXPECT_NE(text.find("Persons with dates"), std::string::npos) << text;
  EXPECT_NE(text.find("     1\xE2\x94\x82van der MEER, Willem"), std::string::npos) << text;
  EXPECT_NE(text.find("LAMBERT, Thomas"), std::string::npos);
  // One line per person of the selection.
  EXPECT_EQ(recordLines(text, "van der MEER, Willem"), 59);
}

// The set-up steps of a list to a file in the format of the first output, up to its file name,
// which the field then offers.
void askTheFileNameAgain(Journey& journey, std::string_view offered) {
  journey.press("f");
  ASSERT_TRUE(acceptTheSetUpSteps(journey));
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  ASSERT_TRUE(journey.waitFor(offered));
}

// A name typed over the offered one, or after Ctrl+Home has cleared it, is the whole name the
// list goes to, also when it is shorter; a Linux path, absolute or within the installation, is
// taken as it is meant.
TEST(ListJourney, WritesTheListToTheNameTypedInTheFileField) {
  TempFolder elsewhere;
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openTheListsFileFormats(journey));
  journey.press("Enter");
  ASSERT_TRUE(acceptTheSetUpSteps(journey));
  ASSERT_TRUE(journey.waitFor("C:\\TOLBRIX\\TEXT\\OUTPUT.TXT"));
  journey.type("SOPHIE.TXT");
  ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "OUTPUT"); }, "the offered name gone"));
  ASSERT_NO_FATAL_FAILURE(writeTheOfferedFile(journey));

  ASSERT_NO_FATAL_FAILURE(askTheFileNameAgain(journey, "C:\\TOLBRIX\\GB\\SOPHIE.TXT"));
  journey.press("Ctrl+Home");
  ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "SOPHIE"); }, "the field cleared"));
  journey.type("TEXT/bram.txt");
  ASSERT_NO_FATAL_FAILURE(writeTheOfferedFile(journey));

  ASSERT_NO_FATAL_FAILURE(askTheFileNameAgain(journey, "C:\\TOLBRIX\\TEXT\\bram.txt"));
  const fs::path linux = elsewhere / "jansen.txt";
  journey.type(linux.string());
  ASSERT_NO_FATAL_FAILURE(writeTheOfferedFile(journey));
  leaveTheJobAndTheProgram(journey);

  const fs::path installation = journey.home() / "TOLBRIX";
  for (const fs::path& file : {installation / "GB" / "SOPHIE.TXT", installation / "TEXT" / "bram.txt", linux})
    EXPECT_EQ(recordLines(bytesOf(file), "van der MEER, Willem"), 59) << file;
  // No other file: neither the offered name nor a name with the tail of a longer one.
  std::vector<std::string> written;
  for (const fs::path& folder : {installation / "GB", installation / "TEXT", elsewhere.path()})
    for (const auto& entry : fs::directory_iterator(folder))
      for (const char* start : {"SOPHIE", "bram", "jansen", "OUTPUT"})
        if (entry.is_regular_file() && entry.path().filename().string().starts_with(start))
          written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"SOPHIE.TXT", "bram.txt", "jansen.txt"}));
}

// A web page has no sheets: the list is one page, its title and column headings stand once
// above all the persons.
TEST(ListJourney, WritesAListAsOneWebPage) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openTheListsFileFormats(journey));
  pressAll(journey, {"Down", "Down", "Enter"});  // a web page in UTF-8
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  ASSERT_TRUE(journey.waitFor("OUTPUT.HTM"));
  ASSERT_NO_FATAL_FAILURE(writeTheOfferedFile(journey));
  leaveTheJobAndTheProgram(journey);

  const std::string page = bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.HTM");
  const auto count = [&](std::string_view text) {
    int n = 0;
    for (auto at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Persons with dates"), 1) << page;
  EXPECT_EQ(recordLines(page, "van der MEER, Willem"), 59);
  EXPECT_EQ(std::system(("tidy -q -e '" + (journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.HTM").string() +
                         "' > /dev/null 2>&1")
                            .c_str()),
            0);
}

// A page range that begins past the last page prints nothing, and the user is told so.
TEST(ListJourney, TellsThatAPageRangePastTheEndPrintedNothing) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openTheListsFileFormats(journey));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Paper size"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Continuous paper"));
  // From the confirm item down to the first page, 9; Enter takes the cursor to the last page,
  // and from there up and round to the confirm item.
  pressAll(journey, {"Down", "Down", "Down", "Down", "Down", "Down"});
  journey.type("9");
  journey.press("Enter");
  pressAll(journey, {"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Enter"});
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The output ended before page 9."));
  EXPECT_TRUE(onScreen(journey, "Nothing was printed: choose a lower first page.")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  EXPECT_FALSE(onScreen(journey, "Open the file now?"));
  leaveTheJobAndTheProgram(journey);
  const std::string text = bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT");
  EXPECT_EQ(text.find("Persons with dates"), std::string::npos) << text;
}

TEST(ListJourney, ShowsTheListOnTheScreenAndInTheViewer) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openListJob(journey);
  startTheList(journey);
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("Esc stop"));
  // A full page keeps its first line and shows its last one once, above the prompt.
  const std::string page = journey.screen();
  EXPECT_NE(page.find("Persons with dates"), std::string::npos) << page;
  EXPECT_NE(page.find("van der MEER, Willem"), std::string::npos) << page;
  // Under the title and the column headings the page holds twenty persons.
  const auto last = page.find("SCHRÖDER, Gertrud");
  ASSERT_NE(last, std::string::npos) << page;
  EXPECT_EQ(page.find("SCHRÖDER, Gertrud", last + 1), std::string::npos) << page;
  EXPECT_EQ(page.find("LEFèVRE, Hélène"), std::string::npos) << page;
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("v");
  ASSERT_TRUE(journey.waitFor("Ctrl+F search"));
  ASSERT_TRUE(journey.waitFor("SCHRÖDER, Johann Georg"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Output to"));
  leaveTheJobAndTheProgram(journey);
  // The viewer's working file is gone once it has been shown.
  EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "TEMP" / "TQ-VIEW.TMP"));
}

// With an output program the job menu offers the output's language, chosen by its marked letter.
TEST(ListJourney, ChoosesTheOutputsLanguageByItsLetter) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openListJob(journey);
  journey.press("Enter");  // the form
  ASSERT_TRUE(journey.waitFor("Screen image"));
  pressAll(journey, {"Up", "Enter"});
  ASSERT_TRUE(journey.waitFor("Language of the output : English"));
  journey.press("a");
  ASSERT_TRUE(journey.waitFor("German")) << journey.screen();
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Language of the output : English"));
}

TEST(ListJourney, PrintsTheListThroughAPrinterPortThatDevicesIniSendsToAFile) {
  // The launcher prints through its own print file, so the program is started on its own,
  // in the installation that the command laid out.
  Journey layout({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(layout.waitFor("Leave the program"));
  layout.press("l");
  ASSERT_TRUE(layout.waitForExit());
  {
    std::ofstream ini(layout.home() / "devices.ini", std::ios::binary);
    ini << "[ports]\nLPT1 = file C:\\TOLBRIX\\TEXT\\PORT.PRN\n";
  }
  Journey journey({"/bin/sh",
                   {"-c", "cd \"$TOLBRIX_HOME/TOLBRIX\" && exec ./TOLBRIX-32.EXE /PATH=GB /NOLOGO"},
                   {},
                   25,
                   80},
                  layout.home());
  openListJob(journey);
  startTheList(journey);
  ASSERT_TRUE(journey.waitFor("Port: LPT1"));
  journey.press("t");  // choose the printer
  ASSERT_TRUE(journey.waitFor("Printer drivers"));
  journey.press("Enter");  // the generic printer
  ASSERT_TRUE(journey.waitFor("Generic printer"));
  journey.press("p");
  ASSERT_TRUE(acceptTheSetUpSteps(journey));
  ASSERT_TRUE(journey.waitFor("Output to"));
  leaveTheJobAndTheProgram(journey);

  const std::string text = bytesOf(layout.home() / "TOLBRIX" / "TEXT" / "PORT.PRN");
  EXPECT_NE(text.find("van der MEER, Willem"), std::string::npos) << text;
  EXPECT_NE(text.find("SCHR\x99"
                      "DER, Johann Georg"),
            std::string::npos)
      << "code page 437";
  EXPECT_EQ(recordLines(text, "van der MEER, Willem"), 59);
  EXPECT_FALSE(fs::exists(layout.home() / "TOLBRIX" / "LPT1")) << "the port became a file of its name";
}

// A screen image stopped half-way must not leave the privacy of the job open for its next list.
TEST(ListJourney, KeepsProtectedPersonsOutOfAColumnListAfterAStoppedScreenImage) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openListJob(journey);
  startTheList(journey);
  ASSERT_NO_FATAL_FAILURE(showOnlyTheDead(journey));

  journey.press("b");  // back to the job menu, to the screen image
  ASSERT_TRUE(journey.waitFor("Numbering"));
  startTheScreenImage(journey);
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("Esc stop"));
  EXPECT_TRUE(onScreen(journey, "Given names   : Willem")) << journey.screen();
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Output to"));

  journey.press("b");  // and back to the column list
  ASSERT_TRUE(journey.waitFor("Memo texts"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("List definition"));
  pressAll(journey, {"Down", "Down", "Enter"});
  ASSERT_TRUE(journey.waitFor("Numbering"));
  startTheList(journey);
  ASSERT_TRUE(journey.waitFor("Privacy: Also persons with a known date of death"));
  printToTheOfferedFile(journey);
  leaveTheJobAndTheProgram(journey);

  const std::string text = bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT");
  EXPECT_NE(text.find("van der MEER, Willem"), std::string::npos) << text;
  EXPECT_NE(text.find("[privacy]"), std::string::npos) << text;
  for (const char* living : {"Sophie", "Julien", "03-05-1960", "30-09-1980"})
    EXPECT_EQ(text.find(living), std::string::npos) << living << "\n" << text;
}

// A screen image leaves the program as a list does: it offers the privacy of the output, and
// under it a protected person's sheet shows the privacy text and none of his fields or notes.
TEST(ListJourney, AScreenImageShowsProtectedPersonsAsTheOutputsPrivacyAllows) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openListJob(journey);
  startTheScreenImage(journey);
  ASSERT_NO_FATAL_FAILURE(showOnlyTheDead(journey));
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("Disk file formats"));
  pressAll(journey, {"Down", "Down", "Down", "Down", "Down", "Enter"});  // RTF
  for (const char* step :
       {"Paper size", "10 point", "Only when the record does not fit", "Continuous paper"}) {
    ASSERT_TRUE(journey.waitFor(step));
    journey.press("Enter");
  }
  writeTheOfferedFile(journey);
  leaveTheJobAndTheProgram(journey);

  const std::string text = bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.RTF");
  EXPECT_NE(text.find("Given names   : Willem"), std::string::npos) << text;
  EXPECT_NE(text.find("A linen weaver"), std::string::npos) << "a note of the dead";
  EXPECT_NE(text.find("[privacy]"), std::string::npos) << text;
  for (const char* living : {"Sophie", "Julien", "03-05-1960", "30-09-1980", "Lyon", "nurse"})
    EXPECT_EQ(text.find(living), std::string::npos) << living << "\n" << text;
}

// The page range stops a screen image half-way: the document still closes what it opened.
TEST(ListJourney, EndsAScreenImageThatThePageRangeStopsAsAWholeRtfDocument) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openListJob(journey);
  startTheScreenImage(journey);
  journey.press("f");
  ASSERT_TRUE(journey.waitFor("Disk file formats"));
  pressAll(journey, {"Down", "Down", "Down", "Down", "Down", "Enter"});  // RTF
  ASSERT_TRUE(journey.waitFor("Paper size"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("10 point"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Only when the record does not fit"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Continuous paper"));
  // From the confirm item down to the last page, 1; Enter takes the cursor to the header, and
  // from there up and round to the confirm item.
  pressAll(journey, {"Down", "Down", "Down", "Down", "Down", "Down", "Down"});
  journey.type("1");
  journey.press("Enter");
  pressAll(journey, {"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Enter"});
  writeTheOfferedFile(journey);
  leaveTheJobAndTheProgram(journey);

  const fs::path file = journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.RTF";
  const std::string rtf = bytesOf(file);
  EXPECT_NE(rtf.find("{\\f11\\fs20 "), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("Given names   : Willem"), std::string::npos);
  EXPECT_EQ(rtf.find("Given names   : Cornelia"), std::string::npos) << "beyond the last page";
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\')
      ++i;  // an escaped brace or backslash
    else if (rtf[i] == '{')
      ++depth;
    else if (rtf[i] == '}')
      --depth;
  }
  EXPECT_EQ(depth, 0) << rtf;
  EXPECT_EQ(std::system(("unrtf --text " + file.string() + " > /dev/null").c_str()), 0);
}

// A list wider than the page that the user declines to print writes nothing: the file it was to
// replace or add to keeps every byte, a new name makes no file, and nothing is offered to open.
TEST(ListJourney, ADeclinedWideListLeavesEveryFileAsItWas) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openListJob(journey);
  startTheList(journey);
  const fs::path file = journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT";
  const std::string before = "An earlier list\r\n" + std::string(2900, 'x') + "\r\n";
  struct Case {
    const char* what;
    bool fileThere;
    std::vector<std::string_view> existingChoice;  // the keys in the menu of a file that exists
  };
  const Case cases[] = {{"a new file", false, {}},
                        {"a file replaced", true, {"Enter"}},
                        {"a file added to", true, {"Up", "Enter"}}};
  bool firstOutput = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fileThere) {
      std::ofstream(file, std::ios::binary) << before;
    } else {
      fs::remove(file);
    }
    journey.press("f");
    if (firstOutput) {
      ASSERT_TRUE(journey.waitFor("Disk file formats"));
      journey.press("Enter");  // plain text in UTF-8, kept for the next outputs
    }
    ASSERT_TRUE(reachThePageLayout(journey));
    if (firstOutput) {
      // A left margin of 20 leaves the page 60 columns, narrower than the list.
      journey.press("Down");
      journey.type("20");
      journey.press("Up");
      firstOutput = false;
    }
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
    journey.press("Enter");
    if (c.fileThere) {
      ASSERT_TRUE(journey.waitFor("already exists"));
      for (const std::string_view key : c.existingChoice) journey.press(key);
    }
    ASSERT_TRUE(journey.waitFor("Print it all the same?"));
    journey.press("Enter");  // the answer offered: no
    ASSERT_TRUE(journey.waitUntil(
        [&] { return onScreen(journey, "Open the file now?") || onScreen(journey, "Output to"); },
        "the end of the output"));
    EXPECT_FALSE(onScreen(journey, "Open the file now?")) << journey.screen();
    if (onScreen(journey, "Open the file now?")) {
      journey.press("Esc");
      ASSERT_TRUE(journey.waitFor("Output to"));
    }
    if (c.fileThere) {
      EXPECT_EQ(bytesOf(file), before);
    } else {
      EXPECT_FALSE(fs::exists(file));
    }
  }
  leaveTheJobAndTheProgram(journey);
  // Nothing written beside the file is left behind either.
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

}  // namespace
}  // namespace tolbrix::testing
