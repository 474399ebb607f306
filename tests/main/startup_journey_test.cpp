// The main program started as a user starts it, through the command, in an installation of
// its own: the first start in each language, the usage text, the settings after leaving, and
// what the start takes away of a write that a kill broke off.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

Journey::Start startWith(std::vector<std::string> arguments) {
  return {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN),
          std::move(arguments),
          {},
          25,
          80};
}

void leaveFromTheMenu(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
}

TEST(StartupJourney, FirstStartInEachLanguageReachesTheMainMenuAndLeavingKeepsTheSettings) {
  const struct {
    int downs;
    const char* folder;
    const char* menuTitle;
    const char* leave;
    const char* example;
    const char* hotkey;
  } cases[] = {
      {0, "NL", "Hoofdmenu", "Programma verlaten", "VOORBLD", "p"},
      {1, "GB", "Main menu", "Leave the program", "EXAMPLE", "l"},
      {2, "D", "Hauptmenü", "Programm verlassen", "BEISPIEL", "v"},
      {3, "F", "Menu principal", "Quitter le programme", "EXEMPLE", "q"},
  };
  for (const auto& [downs, folder, menuTitle, leave, example, hotkey] : cases) {
    Journey journey(startWith({}));
    ASSERT_TRUE(journey.waitFor("Nederlands"));
    for (int i = 0; i < downs; ++i) journey.press("Down");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("3.51"));
    ASSERT_TRUE(journey.waitFor(menuTitle));
    ASSERT_TRUE(journey.waitFor(leave));
    // The example family is open: its name on the title line, its records in the window below.
    EXPECT_NE(journey.row(1).find(example), std::string::npos) << journey.screen();
    EXPECT_TRUE(journey.waitFor(std::string("data\\") + example));
    journey.press(hotkey);
    ASSERT_TRUE(journey.waitForExit());
    EXPECT_EQ(journey.exitStatus(), 0) << folder;
    const auto settings = journey.home() / "TOLBRIX" / folder / "TOLBRIX.CFG";
    EXPECT_TRUE(std::filesystem::exists(settings)) << settings;
  }
}

TEST(StartupJourney, TheLanguageChosenAtTheFirstStartIsTakenAtTheNextUntilAskedAgain) {
  Journey first(startWith({"/NOLOGO"}));
  ASSERT_TRUE(first.waitFor("Nederlands"));
  first.press("Down");
  first.press("Enter");
  leaveFromTheMenu(first);

  Journey second(startWith({}), first.home());
  ASSERT_TRUE(second.waitFor("3.51"));
  ASSERT_TRUE(second.waitFor("Leave the program"));
  EXPECT_EQ(second.output().find("Nederlands"), std::string::npos) << "the language menu came back";
  // The search tool follows the language that the main program runs in.
  const std::string registry = bytesOf(first.home() / "registry.ini");
  const auto userKey = registry.find("[HKEY_CURRENT_USER]");
  ASSERT_NE(userKey, std::string::npos) << registry;
  const std::string values = registry.substr(userKey, registry.find("\n[", userKey) - userKey);
  EXPECT_NE(values.find("\"Language\"=\"GB\""), std::string::npos) << registry;
  leaveFromTheMenu(second);

  // Asked again, the menu opens on the language in use: one line down is German.
  Journey asked(startWith({"/LANGUAGE", "/NOLOGO"}), first.home());
  ASSERT_TRUE(asked.waitFor("Nederlands"));
  asked.press("Down");
  asked.press("Enter");
  ASSERT_TRUE(asked.waitFor("Programm verlassen"));
  asked.press("v");
  ASSERT_TRUE(asked.waitForExit());
  Journey german(startWith({"/NOLOGO"}), first.home());
  EXPECT_TRUE(german.waitFor("Programm verlassen"));
  german.press("v");
  ASSERT_TRUE(german.waitForExit());
}

// A home that others could open is made private by the command; the program says so in a
// window that waits for a key, once, and not on the next start.
TEST(StartupJourney, AHomeMadePrivateIsToldOnTheScreenOnce) {
  const TempFolder home;
  fs::permissions(home.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                  fs::perm_options::replace);
  for (const bool told : {true, false}) {
    Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80}, home.path());
    if (told) {
      ASSERT_TRUE(journey.waitFor("Others could open your TOLBRIX folder"));
      const std::string notice = journey.screen();
      EXPECT_NE(notice.find(home.path().string()), std::string::npos) << notice;
      EXPECT_NE(notice.find("It is private to you now (mode 700); its mode was 750."), std::string::npos)
          << notice;
      EXPECT_EQ(notice.find("Main menu"), std::string::npos) << notice;
      journey.press("Enter");
    }
    ASSERT_TRUE(journey.waitFor("Leave the program"));
    EXPECT_EQ(journey.screen().find("Others could open"), std::string::npos) << journey.screen();
    EXPECT_FALSE(fs::exists(home / "TOLBRIX" / "PRIVATE.TQ"));
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
}

// A GEDCOM export killed while it wrote leaves its half-written copy beside the file it replaces:
// the next start takes the copy away and names the file, which stays as it was, and the start
// after it has nothing more to say.
TEST(StartupJourney, TheHalfWrittenCopyOfAKilledExportIsTakenAwayAndNamed) {
  const TempFolder home;
  const Journey::Start start{installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80};
  {
    Journey first(start, home.path());
    ASSERT_TRUE(leaveDecliningBackup(first));
  }
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string earlier = "0 HEAD\r\n0 TRLR\r\n";
  home.write("TOLBRIX/TEXT/OUTPUT.GED", earlier);
  const fs::path copy =
      home.write("TOLBRIX/TEXT/.OUTPUT.GED.new" + std::to_string(ended), std::string(9000, 'x'));
  for (const bool told : {true, false}) {
    Journey journey(start, home.path());
    if (told) {
      ASSERT_TRUE(journey.waitFor("The program was stopped while it wrote these files:"));
      EXPECT_NE(journey.screen().find("C:\\TOLBRIX\\TEXT\\OUTPUT.GED"), std::string::npos)
          << journey.screen();
      EXPECT_NE(journey.screen().find("The half-written versions are taken away; the files are as before."),
                std::string::npos)
          << journey.screen();
      EXPECT_FALSE(fs::exists(copy));
      EXPECT_EQ(home.read("TOLBRIX/TEXT/OUTPUT.GED"), earlier);
      journey.press("Enter");
    }
    ASSERT_TRUE(journey.waitFor("Leave the program"));
    EXPECT_EQ(journey.screen().find("was stopped while it wrote"), std::string::npos) << journey.screen();
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
}

TEST(StartupJourney, UsageTextWaitsForAKeyAndStaysReadable) {
  // "/?" alone is the launcher's own usage; with any other word it reaches the main program.
  Journey journey(startWith({"/?", "/NOLOGO"}));
  ASSERT_TRUE(journey.waitFor("/PATH=path1   Path to language files."));
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_NE(journey.output().find("/MACRO=file"), std::string::npos);
}

// "--help" as a Linux command answers it: the main program's switches on the terminal, with
// no language menu and no key to wait for, and the terminal left as it was.
TEST(StartupJourney, HelpPrintsTheSwitchesAndEnds) {
  Journey journey(startWith({"--help"}));
  ASSERT_TRUE(journey.waitForExit()) << journey.screen();
  EXPECT_EQ(journey.exitStatus(), 0);
  for (const char* line : {"/PATH=path1   Path to language files.", "/MACRO=file   Name of the macrofile"})
    EXPECT_NE(journey.output().find(line), std::string::npos) << journey.output();
  EXPECT_EQ(journey.output().find("Nederlands"), std::string::npos) << journey.output();
}

TEST(StartupJourney, AFolderSwitchThatCannotBeUsedEndsWithItsMessage) {
  Journey journey(startWith({"/PATH=GB", "/CAT=/no/such/folder"}));
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_NE(journey.output().find("ERROR : directory from /CAT= not found."), std::string::npos);
}

TEST(StartupJourney, ALinuxLanguageFolderIsTakenWithoutTheMenu) {
  Journey journey(startWith({"/NOL"}));
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitForExit());
  const auto german = (journey.home() / "TOLBRIX" / "D").string();
  Journey again(startWith({"/PATH=" + german, "/NOL"}));
  ASSERT_TRUE(again.waitFor("Programm verlassen"));
  again.press("v");
  ASSERT_TRUE(again.waitForExit());
  EXPECT_EQ(again.exitStatus(), 0);
}

// The files of a genealogy with their bytes and times, to tell that nothing touched them.
std::map<std::string, std::pair<std::string, fs::file_time_type>> genealogyFiles(const fs::path& folder) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    files[entry.path().filename().string()] = {bytes, fs::last_write_time(entry.path())};
  }
  return files;
}

// A first start in English leaves an installation behind whose English folder the next start
// is pointed at.
struct EnglishInstallation {
  Journey first{startWith({"/NOL"})};
  fs::path folder;
  EnglishInstallation() {
    EXPECT_TRUE(first.waitFor("Nederlands"));
    first.press("Esc");
    EXPECT_TRUE(first.waitForExit());
    folder = first.home() / "TOLBRIX" / "GB";
  }
};

TEST(MainMenuJourney, AShortenedIndexFileIsRepairedWhenTheGenealogyOpens) {
  EnglishInstallation installation;
  const fs::path index = installation.folder / "DATA" / "EXAMPLE.IXP";
  const auto length = fs::file_size(index);
  fs::resize_file(index, length / 2);
  Journey journey(startWith({"/PATH=" + installation.folder.string(), "/NOL"}));
  ASSERT_TRUE(journey.waitFor("An index file does not fit"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  EXPECT_EQ(fs::file_size(index), length);
  leaveFromTheMenu(journey);
}

TEST(MainMenuJourney, ReadOnlyLeavesEveryDataFileAsItWas) {
  EnglishInstallation installation;
  const fs::path data = installation.folder / "DATA";
  fs::resize_file(data / "EXAMPLE.IXR", fs::file_size(data / "EXAMPLE.IXR") - 4);
  const auto before = genealogyFiles(data);
  Journey journey(startWith({"/PATH=" + installation.folder.string(), "/RO"}));
  ASSERT_TRUE(journey.waitFor("3.51"));
  journey.press("x");  // read-only starts wait at the logo for a key
  ASSERT_TRUE(journey.waitFor("An index file does not fit"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("read only"));
  EXPECT_EQ(journey.screen().find("Open another genealogy"), std::string::npos) << journey.screen();
  EXPECT_EQ(journey.screen().find("Run an outside program"), std::string::npos) << journey.screen();
  leaveFromTheMenu(journey);
  EXPECT_TRUE(genealogyFiles(data) == before);
}

TEST(MainMenuJourney, AnOutsideCommandGetsTheTerminalAndGivesItBack) {
  EnglishInstallation installation;
  {
    std::ofstream catalogue(installation.folder / "EXTERNAL.CAT", std::ios::app);
    catalogue << "stty -a > TEXT/modes.txt;ECHO Modes written - press Enter;PAUSE >NUL,Terminal modes\r\n";
  }
  Journey journey(startWith({"/PATH=" + installation.folder.string(), "/NOL"}));
  ASSERT_TRUE(journey.waitFor("Run an outside program"));
  journey.press("o");
  ASSERT_TRUE(journey.waitFor("Terminal modes"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Modes written - press Enter"));
  // While the command runs the terminal is in its ordinary mode, not the program's raw one.
  std::ifstream modes(journey.home() / "TOLBRIX" / "TEXT" / "modes.txt");
  const std::string text((std::istreambuf_iterator<char>(modes)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(" icanon"), std::string::npos) << text;
  EXPECT_NE(text.find(" echo"), std::string::npos) << text;
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  EXPECT_NE(journey.screen().find("Main menu"), std::string::npos);
  leaveFromTheMenu(journey);
}

TEST(MainMenuJourney, ASecondStartOnAGenealogyInUseSaysSoAndOffersTheMenu) {
  Journey first(startWith({"/PATH=GB", "/NOLOGO"}));
  ASSERT_TRUE(first.waitFor("59 persons + 24 marriages"));
  Journey second(startWith({"/PATH=GB", "/NOLOGO"}), first.home());
  ASSERT_TRUE(second.waitFor("This genealogy cannot be opened: C:\\TOLBRIX\\GB\\DATA\\EXAMPLE"));
  EXPECT_TRUE(second.waitFor("Perhaps another program is using it,"));
  second.press("x");
  ASSERT_TRUE(second.waitFor("Open another genealogy"));
  EXPECT_EQ(second.screen().find("List of all persons"), std::string::npos);
  leaveFromTheMenu(second);
  EXPECT_TRUE(first.waitFor("59 persons + 24 marriages"));
  leaveFromTheMenu(first);
}

void addToCatalogue(const fs::path& folder, const std::string& entry) {
  std::ofstream catalogue(folder / "TOLBRIX.CAT", std::ios::binary | std::ios::app);
  catalogue << entry << "\r\n";
}

// Opens the second entry of the genealogy catalogue from the main menu, with EXAMPLE open.
void chooseSecondGenealogy(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Genealogies"));
  journey.press("Down");
  journey.press("Enter");
}

TEST(MainMenuJourney, AGenealogyWhoseFilesAreReadOnlyOpensReadOnlyAndStaysAsItWas) {
  EnglishInstallation installation;
  const fs::path data = installation.folder / "DATA";
  for (const auto& entry : fs::directory_iterator(data)) {
    const fs::path copy = data / ("COPY" + entry.path().extension().string());
    fs::copy_file(entry.path(), copy);
    fs::last_write_time(copy, fs::last_write_time(entry.path()));  // a copy, not a change to back up
    fs::permissions(copy, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  addToCatalogue(installation.folder, "DATA\\COPY,A copy that may only be read");
  std::map<fs::path, std::string> before;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().stem() == "COPY") before[entry.path()] = bytesOf(entry.path());

  Journey journey(startWith({"/PATH=" + installation.folder.string(), "/NOL"}));
  chooseSecondGenealogy(journey);
  ASSERT_TRUE(journey.waitFor("data\\COPY"));
  EXPECT_TRUE(journey.waitFor("read only"));
  EXPECT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  EXPECT_NE(journey.row(1).find("COPY"), std::string::npos) << journey.screen();
  leaveFromTheMenu(journey);
  for (const auto& [file, bytes] : before) EXPECT_EQ(bytesOf(file), bytes) << file;
}

TEST(MainMenuJourney, AGenealogyThatCannotBeMadeIsNamedAndTheOneOpenStaysOpen) {
  EnglishInstallation installation;
  addToCatalogue(installation.folder, "NOFOLDER\\GONE,In a folder that is not there");

  Journey journey(startWith({"/PATH=" + installation.folder.string(), "/NOL"}));
  chooseSecondGenealogy(journey);
  ASSERT_TRUE(journey.waitFor("This genealogy does not exist and cannot be made here:"));
  EXPECT_TRUE(journey.waitFor("\\TOLBRIX\\GB\\NOFOLDER\\GONE"));
  EXPECT_TRUE(journey.waitFor("Its folder does not exist, or you may not write in it."));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  EXPECT_TRUE(journey.waitFor("read and write"));
  EXPECT_NE(journey.row(1).find("EXAMPLE"), std::string::npos) << journey.screen();
  EXPECT_FALSE(fs::exists(installation.folder / "NOFOLDER"));
  leaveFromTheMenu(journey);
}

}  // namespace
}  // namespace tolbrix::testing
