// Output programs as a user reaches them from the main menu: the life stories of the example
// family's persons, written by the shipped program to a plain text file, once for everyone and
// once for the current person alone; a program compiled again after an include file changed;
// a configuration stored and used again; and a program caught in a loop, stopped with Esc.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// From the destination menu to the file: the first plain-text driver (asked for only the first
// time), its set-up steps and the page layout taken as they stand, and the file name offered.
void chooseFile(Journey& journey) {
  journey.press("f");
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Disk file formats") || onScreen(journey, "Paper size"); },
      "the file set-up"));
  if (onScreen(journey, "Disk file formats")) {
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "Disk file formats"); }, "the driver"));
  }
  ASSERT_TRUE(acceptTheSetUpSteps(journey));
  ASSERT_TRUE(journey.waitFor("Which file should the output go to?"));
  journey.press("Enter");
}

// The output written, past the offer to open the file, back in the destination menu.
void waitForTheEnd(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil(
      [&] { return onScreen(journey, "Open the file now?") || onScreen(journey, "Step back"); },
      "the end of the output"));
  if (onScreen(journey, "Open the file now?")) {
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Step back"));
  }
}

void printToFile(Journey& journey) {
  chooseFile(journey);
  waitForTheEnd(journey);
}

// From the main menu to the job menu of output programs for persons; the shipped program first
// on the list is chosen.
void openProgramJob(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("t");
  ASSERT_TRUE(journey.waitFor("Enter print"));
  journey.press("Enter");  // the first person
  ASSERT_TRUE(journey.waitFor("List definition"));
  journey.press("Enter");  // the form
  ASSERT_TRUE(journey.waitFor("Output program"));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Life story of each person"));
}

// Picks the program added last to the list of output programs, of the given description.
void chooseAddedProgram(Journey& journey, const std::string& description) {
  journey.press("Home");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output programs for persons"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Program                : " + description));
}

void startToFile(Journey& journey) {
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  printToFile(journey);
}

// A program of the user's own, beside the shipped ones and third on their list.
void addProgram(const fs::path& home, const std::string& name, const std::string& description,
                const std::string& source) {
  const fs::path language = home / "TOLBRIX" / "GB";
  std::ofstream(language / "OUTPUT" / name, std::ios::binary) << source;
  std::ofstream(language / "TQ-VTX-1.CAT", std::ios::binary | std::ios::app)
      << "OUTPUT\\" << name << "," << description << "\r\n";
}

// From the destination menu back to the job menu.
void stepBack(Journey& journey) {
  journey.press("Home");
  for (int i = 0; i < 4; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Which persons"));
}

void leave(Journey& journey) {
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
}

TEST(ProgramJourney, WritesTheLifeStoriesOfThePersonsToAFile) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openProgramJob(journey);
  ASSERT_TRUE(journey.waitFor("All persons of the selection (59)"));
  startToFile(journey);  // the program is compiled before the destinations are offered
  const fs::path file = journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT";
  const std::string everyone = bytesOf(file);
  EXPECT_NE(everyone.find("Willem van der MEER\r\nBorn abt 1768 in Leiden. Occupation: weaver."),
            std::string::npos)
      << everyone;
  EXPECT_NE(everyone.find("Son of Willem van der MEER and Geertruida BOS."), std::string::npos);
  EXPECT_NE(everyone.find("Married 02-05-1796 in Leiden to Geertruida BOS."), std::string::npos);
  EXPECT_NE(everyone.find("LAMBERT"), std::string::npos) << "the last persons are there too";
  EXPECT_TRUE(fs::exists(journey.home() / "TOLBRIX" / "GB" / "OUTPUT" / "GB" / "LIFE.BIN"))
      << "compiled beside its source, in the folder of the output language";

  // Back in the job menu, the current person alone.
  stepBack(journey);
  for (int i = 0; i < 3; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Only Willem van der MEER [1]"));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Only [1]"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  fs::remove(file);
  printToFile(journey);
  const std::string one = bytesOf(file);
  EXPECT_EQ(one.find("Willem van der MEER"), 0U) << one;
  EXPECT_EQ(one.find("Geertruida BOS\r\n"), std::string::npos) << "no one else: " << one;
  leave(journey);
}

// The life stories told in French with the living protected: the privacy text in French, each
// protected person with no empty line of his own, and the French colon after the labels.
TEST(ProgramJourney, TellsProtectedPersonsInTheOutputLanguage) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openProgramJob(journey);
  ASSERT_TRUE(chooseFrenchOutput(journey));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Home");
  for (int i = 0; i < 6; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Privacy of the output"));
  journey.press("Home");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Also persons with a known date of death"));
  journey.press("Home");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("[confidentiel]"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  printToFile(journey);
  const std::string text = bytesOf(journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT");
  for (const char* told : {
           "Willem van der MEER\r\nNé vers 1768 à Leiden. Profession : weaver.",
           "Enfants : Hendrik (1797),",
           "Pieter Jacob van der MEER\r\n",
           "  Marié avec [confidentiel].\r\n\r\n[confidentiel]\r\n  Marié avec [confidentiel].\r\n",
           "\r\n\r\n[confidentiel]\r\n\r\n[confidentiel]\r\n\r\n",
       })
    EXPECT_NE(text.find(told), std::string::npos) << told << "\n" << text;
  for (const char* slip : {"[privacy]", "Profession:", "Enfants:", "[confidentiel]\r\n\r\n\r\n"})
    EXPECT_EQ(text.find(slip), std::string::npos) << slip << "\n" << text;
  leave(journey);
}

TEST(ProgramJourney, ALongProgramNameGoesOnToTheNextLineBetweenWords) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  openProgramJob(journey);
  journey.press("Home");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output programs for persons"));
  journey.press("End");  // the family web site, whose name is longer than the value column
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Program                : Family web site, a section for each "));
  EXPECT_EQ(journey.screen().find("for each pers"), std::string::npos) << journey.screen();
  EXPECT_NE(journey.screen().find("                           person"), std::string::npos)
      << journey.screen();
  leave(journey);
}

// The life stories of everyone written once to the file, which gives the shipped word for born.
void writeTheLifeStories(Journey& journey, const fs::path& file) {
  openProgramJob(journey);
  startToFile(journey);
  EXPECT_NE(bytesOf(file).find("Born abt 1768 in Leiden."), std::string::npos);
}

// The words of the output language change, an hour after the life story was compiled: the
// time the changed file is given.
fs::file_time_type rewordBirth(const fs::path& tolbrix) {
  const fs::path words = tolbrix / "GB" / "OUTPUT" / "GB.INC";
  std::string text = bytesOf(words);
  const std::string born = "CONST #BORN! = Born\r\n";
  const std::size_t at = text.find(born);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) text.replace(at, born.size(), "CONST #BORN! = Came into the world\r\n");
  std::ofstream(words, std::ios::binary | std::ios::trunc) << text;
  const fs::path compiled = tolbrix / "GB" / "OUTPUT" / "GB" / "LIFE.BIN";
  const auto later =
      std::chrono::floor<std::chrono::seconds>(fs::last_write_time(compiled) + std::chrono::hours(1));
  fs::last_write_time(words, later);
  return later;
}

TEST(ProgramJourney, CompilesAgainWhenAnIncludeFileHasChanged) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  const fs::path tolbrix = journey.home() / "TOLBRIX";
  const fs::path file = tolbrix / "TEXT" / "OUTPUT.TXT";
  writeTheLifeStories(journey, file);

  const fs::path compiled = tolbrix / "GB" / "OUTPUT" / "GB" / "LIFE.BIN";
  const auto later = rewordBirth(tolbrix);

  // Starting the job again compiles the program anew.
  stepBack(journey);
  fs::remove(file);
  startToFile(journey);
  EXPECT_NE(bytesOf(file).find("Came into the world abt 1768 in Leiden."), std::string::npos)
      << bytesOf(file);
  EXPECT_EQ(fs::last_write_time(compiled), later) << "the compiled file takes its newest source's time";
  leave(journey);
}

// Between two runs from the same destination menu the user edits a source: the second run is
// made from the edited source.
TEST(ProgramJourney, CompilesAgainWhenASourceChangedBetweenTwoRuns) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  const fs::path tolbrix = journey.home() / "TOLBRIX";
  const fs::path file = tolbrix / "TEXT" / "OUTPUT.TXT";
  writeTheLifeStories(journey, file);

  (void)rewordBirth(tolbrix);

  ASSERT_TRUE(onScreen(journey, "Step back"));
  fs::remove(file);
  printToFile(journey);
  EXPECT_NE(bytesOf(file).find("Came into the world abt 1768 in Leiden."), std::string::npos)
      << bytesOf(file);
  leave(journey);
}

TEST(ProgramJourney, StoresAConfigurationAndUsesItAgain) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  addProgram(journey.home(), "TITLED.VTX", "Surnames under a title",
             "' Asks once for a title, which a stored configuration can keep.\r\n"
             "INCLUDE \"FIELDS.INC\"\r\n"
             "IF #9 = 0 THEN\r\n"
             "CONFIGURATION\r\n"
             "MENU \"Title of the list\"\r\n"
             "DEFITEM \"Title \", 20, #1$, \"\"\r\n"
             "END MENU\r\n"
             "END CONFIGURATION\r\n"
             "LET #9 = 1\r\n"
             "PRINT #1$\r\n"
             "END IF\r\n"
             "PRINT \"- \" + #FSURNAME!\r\n"
             "END\r\n");
  openProgramJob(journey);
  chooseAddedProgram(journey, "Surnames under a title");

  // The first time nothing is stored: the form, then the name to store it under.
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  chooseFile(journey);
  ASSERT_TRUE(journey.waitFor("Title of the list"));
  journey.press("Home");
  journey.type("Family of Leiden");
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Store this configuration under the name:"));
  journey.type("Leiden");
  journey.press("Enter");
  waitForTheEnd(journey);
  const fs::path file = journey.home() / "TOLBRIX" / "TEXT" / "OUTPUT.TXT";
  EXPECT_EQ(bytesOf(file).find("Family of Leiden\r\n- van der MEER\r\n"), 0U) << bytesOf(file);
  EXPECT_EQ(bytesOf(journey.home() / "TOLBRIX" / "GB" / "OUTPUT" / "TITLED.INI"),
            "[Leiden]\r\n#01$=Family of Leiden\r\n");

  // The second time the stored configuration is offered and used, without the form.
  fs::remove(file);
  chooseFile(journey);
  ASSERT_TRUE(journey.waitFor("Stored configurations"));
  EXPECT_TRUE(journey.waitFor("Leiden"));
  journey.press("Enter");
  waitForTheEnd(journey);
  EXPECT_EQ(bytesOf(file).find("Family of Leiden\r\n- van der MEER\r\n"), 0U) << bytesOf(file);
  leave(journey);
}

TEST(ProgramJourney, EscStopsAProgramCaughtInALoop) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  addProgram(journey.home(), "LOOP.VTX", "Endless loop", "' Never ends.\r\nDO\r\nLOOP\r\nEND\r\n");
  openProgramJob(journey);
  chooseAddedProgram(journey, "Endless loop");
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("s");
  ASSERT_TRUE(journey.waitUntil([&] { return !onScreen(journey, "Output to"); }, "the run"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Output to"));
  leave(journey);
}

}  // namespace
}  // namespace tolbrix::testing
