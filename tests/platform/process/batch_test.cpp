#include "platform/process/batch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fake_drives.h"

namespace tolbrix::platform {
namespace {

namespace fs = std::filesystem;
using testing::driveCIn;
using testing::writeScript;

class Batch : public ::testing::Test {
 protected:
  Batch() {
    fs::create_directories(home.path() / "TOLBRIX" / "DATA");
    session = std::make_unique<BatchSession>(
        Environment::fromEntries({"PATH=C:\\BIN;C:\\TOLBRIX", "TEMP=C:\\TEMP", "GREETING=hello",
                                  "PLACE=K\xC3\xB6ln", "COMSPEC=/bin/sh"},
                                 driveCIn(home.path())),
        driveCIn(home.path()), "C:\\TOLBRIX", output, errors);
  }
  int run(const std::string& line) { return session->runLine(line); }
  std::string file(const std::string& name) { return home.read(name); }

  tolbrix::testing::TempFolder home;
  std::ostringstream output;
  std::ostringstream errors;
  std::unique_ptr<BatchSession> session;
};

TEST_F(Batch, KnowsTheLinesThatTheProgramsWrite) {
  const struct {
    const char* line;
    const char* printed;
  } cases[] = {
      {"ECHO %GREETING%, world", "hello, world\n"},
      {"@echo 100%% sure", "100% sure\n"},
      {"ECHO.", "\n"},
      {"REM nothing at all", ""},
      {"SET GREETING=bye", ""},
      {"ECHO %greeting%", "bye\n"},
      {"SET GREETING=", ""},
      {"ECHO [%GREETING%]", "[]\n"},
      {"SET PATH=C:\\TOLBRIX\\DATA;%PATH%", ""},
      {"ECHO %PATH%", "C:\\TOLBRIX\\DATA;C:\\BIN;C:\\TOLBRIX\n"},
  };
  for (const auto& [line, printed] : cases) {
    output.str("");
    EXPECT_EQ(run(line), 0) << line;
    EXPECT_EQ(output.str(), printed) << line;
  }
}

TEST_F(Batch, ChangesFolderAndDrive) {
  const struct {
    const char* line;
    int exitCode;
    const char* folder;
  } cases[] = {
      {"CD DATA", 0, "C:\\TOLBRIX\\DATA"},
      {"CD ..", 0, "C:\\TOLBRIX"},
      {"cd \\", 0, "C:\\"},
      {"CD \\TOLBRIX\\DATA", 0, "C:\\TOLBRIX\\DATA"},
      {"CD NOWHERE", kCommandNotRun, "C:\\TOLBRIX\\DATA"},
      {"Q:", kCommandNotRun, "C:\\TOLBRIX\\DATA"},
      {"C:", 0, "C:\\TOLBRIX\\DATA"},
  };
  for (const auto& [line, exitCode, folder] : cases) {
    EXPECT_EQ(run(line), exitCode) << line;
    EXPECT_EQ(session->currentFolder(), folder) << line;
  }
  EXPECT_NE(errors.str().find("NOWHERE"), std::string::npos);
}

TEST_F(Batch, RunsABatchFileWithItsArguments) {
  home.write("TOLBRIX/GO.BAT",
             "@ECHO OFF\r\nECHO %0 got %1 and %2\r\nSET TQ=!\r\nCD DATA\r\nECHO now in DATA\r\nEXIT "
             "3\r\nECHO never\r\n");
  EXPECT_EQ(run("GO first \"second word\""), 3);
  EXPECT_EQ(output.str(), "C:\\TOLBRIX\\GO.BAT got first and second word\nnow in DATA\n");
  EXPECT_EQ(session->environment().valueOr("TQ"), "!");
  EXPECT_EQ(session->currentFolder(), "C:\\TOLBRIX\\DATA");
}

TEST_F(Batch, RunsOtherCommandsAsProgramsWithTheirRedirections) {
  const std::string linuxHome = home.path().string();
  const struct {
    std::string line;
    int exitCode;
    const char* file;  // below the home folder, "" for none
    std::string holds;
  } cases[] = {
      {"ECHO shell >C:\\TOLBRIX\\OUT.TXT", 0, "TOLBRIX/OUT.TXT", "shell\r\n"},
      {"echo more>> OUT.TXT", 0, "TOLBRIX/OUT.TXT", "shell\r\nmore\r\n"},
      {"pwd > here.txt", 0, "TOLBRIX/here.txt", linuxHome + "/TOLBRIX\n"},
      {"exit 42", 42, "", ""},
      {"test %TEMP% = " + linuxHome + "/TEMP", 0, "", ""},
      {"printf \"[%%s]\" a \"b c\" > C:\\TOLBRIX\\ARGS.TXT", 0, "TOLBRIX/ARGS.TXT", "[a][b c]"},
      {"ECHO a | b & c > BAR.TXT", 0, "TOLBRIX/BAR.TXT", "a | b & c\r\n"},
      {"ECHO x > KEEP.TXT 2>NUL > OTHER.TXT", 0, "TOLBRIX/KEEP.TXT", "kept"},
      {"sort -r < OUT.TXT > SORTED.TXT", 0, "TOLBRIX/SORTED.TXT", "shell\r\nmore\r\n"},
      {"ls C:\\NOWHERE > ERR.TXT 2>&1", 2, "", ""},
      {"ECHO hidden > NUL", 0, "", ""},
      {"NOSUCHPROGRAM x", kCommandNotRun, "", ""},
      {"ECHO lost > C:\\NOFOLDER\\X.TXT", kCommandNotRun, "", ""},
  };
  home.write("TOLBRIX/KEEP.TXT", "kept");
  for (const auto& [line, exitCode, name, holds] : cases) {
    EXPECT_EQ(run(line), exitCode) << line;
    if (*name) {
      EXPECT_EQ(file(name), holds) << line;
    }
  }
  EXPECT_FALSE(file("TOLBRIX/ERR.TXT").empty());
  EXPECT_EQ(file("TOLBRIX/OTHER.TXT"), "x\r\n") << "only the last redirection of a stream counts";
  EXPECT_FALSE(fs::exists(home.path() / "TOLBRIX" / "NUL"));
  EXPECT_NE(errors.str().find("Program not found: NOSUCHPROGRAM"), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find("C:\\NOFOLDER\\X.TXT"), std::string::npos) << errors.str();
}

// What a DOS command interpreter takes as text stays text, also where no quote protects it: an
// output program's SHELL joins a record's text into its command as it stands.
TEST_F(Batch, RecordTextInACommandIsNeverShellCode) {
  fs::create_directories(home.path() / "TOLBRIX" / "TEMP");
  const std::string occupation =
      "$(/usr/bin/touch P1);/usr/bin/touch P2 `/usr/bin/touch P3` & /usr/bin/touch P4 || /usr/bin/touch P5 "
      "'P6' ~ *";
  EXPECT_EQ(run("ECHO " + occupation + " >> C:\\TOLBRIX\\TEMP\\OUT.TXT"), 0);
  EXPECT_EQ(file("TOLBRIX/TEMP/OUT.TXT"), occupation + "\r\n");
  EXPECT_EQ(run("printf \"[%%s]\" " + occupation + " > C:\\TOLBRIX\\WORDS.TXT"), 0);
  EXPECT_EQ(file("TOLBRIX/WORDS.TXT"),
            "[$(/usr/bin/touch][P1);/usr/bin/touch][P2][`/usr/bin/touch][P3`][&][/usr/bin/touch][P4][||]"
            "[/usr/bin/touch][P5]['P6'][~][*]");
  const std::string hostile = "O'Brien; touch PWNED & $(touch PWNED2) `touch PWNED3` \"quoted\" | >x";
  EXPECT_EQ(run("printf \"%%s|\" " + batchWord(hostile) + " > C:\\TOLBRIX\\WORD.TXT"), 0);
  EXPECT_EQ(file("TOLBRIX/WORD.TXT"), hostile + "|");
  for (const fs::path& folder : {home.path(), home.path() / "TOLBRIX", home.path() / "TOLBRIX" / "TEMP"})
    for (const char* trace : {"P1", "P2", "P3", "P4", "P5", "PWNED", "PWNED2", "PWNED3", "x"})
      EXPECT_FALSE(fs::exists(folder / trace)) << folder / trace;
}

// The programs' text is code page 437; a Linux program reads UTF-8. A variable of the host's
// environment is in its characters already.
TEST_F(Batch, LinuxProgramsGetTheirWordsInUtf8) {
  const struct {
    std::string line, written;
  } cases[] = {
      {"printf \"[%%s]\" M\x81ller \"van der M\x82\x82r\" > C:\\TOLBRIX\\OUT.TXT",
       "[M\xC3\xBCller][van der M\xC3\xA9\xC3\xA9r]"},
      {"printf \"[%%s]\" %PLACE% > C:\\TOLBRIX\\OUT.TXT", "[K\xC3\xB6ln]"},
  };
  for (const auto& [line, written] : cases) {
    EXPECT_EQ(run(line), 0) << line;
    EXPECT_EQ(file("TOLBRIX/OUT.TXT"), written) << line;
  }
}

// ECHO and the messages speak UTF-8 to the user's terminal; a file that ECHO writes is a DOS text
// file in the code page, as the programs read it.
TEST_F(Batch, EchoGivesTheTerminalUtf8AndAFileTheCodePage) {
  const struct {
    std::string line, printed, errors, written;
  } cases[] = {
      {"ECHO Mit Enter geht es zur\x81"
       "ck",
       "Mit Enter geht es zur\xC3\xBC"
       "ck\n",
       "", ""},
      {"ECHO Appuyez sur Entr\x82"
       "e",
       "Appuyez sur Entr\xC3\xA9"
       "e\n",
       "", ""},
      {"ECHO %PLACE%", "K\xC3\xB6ln\n", "", ""},
      {"ECHO Entr\x82"
       "e %PLACE% > C:\\TOLBRIX\\OUT.TXT",
       "", "",
       "Entr\x82"
       "e K\x94ln\r\n"},
      {"M\x81LLER.EXE", "", "Program not found: M\xC3\xBCLLER.EXE\n", ""},
  };
  for (const auto& [line, printed, shownErrors, written] : cases) {
    output.str("");
    errors.str("");
    (void)run(line);
    EXPECT_EQ(output.str(), printed) << line;
    EXPECT_EQ(errors.str(), shownErrors) << line;
    if (!written.empty()) {
      EXPECT_EQ(file("TOLBRIX/OUT.TXT"), written) << line;
    }
  }
}

// The way to a pipe that the user's guide gives: the shell gets the script as one word and the
// record's value as its argument.
TEST_F(Batch, TheShellIsReachedThroughComspec) {
  const std::string line = "%COMSPEC% -c \"printf '[%%s]' \"\"$1\"\" | /usr/bin/tr a-z A-Z\" sh " +
                           batchWord("van der Meer; $(touch PWNED)") + " > C:\\TOLBRIX\\OUT.TXT";
  EXPECT_EQ(run(line), 0) << errors.str();
  EXPECT_EQ(file("TOLBRIX/OUT.TXT"), "[VAN DER MEER; $(TOUCH PWNED)]");
  EXPECT_FALSE(fs::exists(home.path() / "TOLBRIX" / "PWNED"));
}

TEST_F(Batch, PauseWaitsForAnAnswer) {
  std::istringstream answer("\n");
  BatchSession paused(Environment::fromEntries({}, driveCIn(home.path())), driveCIn(home.path()),
                      "C:\\TOLBRIX", output, errors, answer);
  EXPECT_EQ(paused.runLine("PAUSE"), 0);
  EXPECT_EQ(output.str(), "Press any key to continue . . .\n");
  EXPECT_TRUE(answer.eof() || answer.peek() == EOF);
}

TEST_F(Batch, RecordTextReachesOurOwnProgramsAsOneArgument) {
  writeScript(home, "BIN/SHOWARGS.EXE", "printf '%s\\n' \"$#\" \"$@\" > \"$PWD/ARGS.TXT\"");
  const std::string hostile = "a; b & $(c) \"d\"";
  EXPECT_EQ(run("SHOWARGS " + batchWord(hostile) + " C:\\X.GED"), 0);
  EXPECT_EQ(file("TOLBRIX/ARGS.TXT"), "2\n" + hostile + "\nC:\\X.GED\n") << "our programs get drive paths";
}

TEST_F(Batch, ReportsTheExitCodeOfOurPrograms) {
  writeScript(home, "TOLBRIX/SUMWARD.EXE", "exit $1");
  for (int code : {0, 1, 2}) EXPECT_EQ(run("SUMWARD " + std::to_string(code)), code);
}

TEST_F(Batch, StartOpensFilesWithTheDesktopOpener) {
  writeScript(home, "host/xdg-open", "printf '%s\\n' \"$@\" > " + (home.path() / "OPENED.TXT").string());
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", ((home.path() / "host").string() + ":" + oldPath).c_str(), 1);
  home.write("TOLBRIX/TEXT/A B.HTM", "<p>");
  EXPECT_EQ(run("START /W \"TOLBRIX\" \"C:\\TOLBRIX\\TEXT\\A B.HTM\""), 0);
  EXPECT_EQ(file("OPENED.TXT"), (home.path() / "TOLBRIX/TEXT/A B.HTM").string() + "\n");
  EXPECT_EQ(run("START /W C:\\TOLBRIX\\TEXT\\MISSING.HTM"), kCommandNotRun);
  setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(Batch, StartRunsAProgramWithoutWaiting) {
  writeScript(home, "BIN/LATER.EXE", "echo $1 > \"$PWD/LATER.TXT\"");
  EXPECT_EQ(run("START LATER done"), 0);
  // The started program creates its file before it writes the line, so the line is waited for.
  for (int tries = 0; tries < 500 && file("TOLBRIX/LATER.TXT") != "done\n"; ++tries) usleep(10000);
  EXPECT_EQ(file("TOLBRIX/LATER.TXT"), "done\n");
}

}  // namespace
}  // namespace tolbrix::platform
