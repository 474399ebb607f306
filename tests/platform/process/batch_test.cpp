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
        Environment::fromEntries({"PATH=C:\\BIN;C:\\TOLBRIX", "TEMP=C:\\TEMP", "GREETING=hello"},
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

TEST_F(Batch, GivesOtherLinesToTheShellWithLinuxPaths) {
  EXPECT_EQ(run("ECHO shell >C:\\TOLBRIX\\OUT.TXT"), 0) << "ECHO into a file";
  EXPECT_EQ(file("TOLBRIX/OUT.TXT"), "shell\n");
  EXPECT_EQ(run("pwd > here.txt"), 0);
  EXPECT_EQ(file("TOLBRIX/here.txt"), (home.path() / "TOLBRIX").string() + "\n");
  EXPECT_EQ(run("exit 42"), 42);
  EXPECT_EQ(run("test $TEMP = " + (home.path() / "TEMP").string()), 0)
      << "TEMP reaches Linux as a Linux path";
  EXPECT_EQ(run("test \"$TEMP\" = '$TEMP'"), 0) << "a quoted word is literal";
  EXPECT_EQ(run("test -z \"\" && printf '[%s]' \"\" > empty.txt"), 0) << "an empty word stays a word";
  EXPECT_EQ(file("TOLBRIX/empty.txt"), "[]");
}

TEST_F(Batch, RecordTextReachesTheShellAsOneLiteralWord) {
  const std::string hostile = "O'Brien; touch PWNED & $(touch PWNED2) `touch PWNED3` \"quoted\" | >x";
  EXPECT_EQ(run("printf '%s|' " + batchWord(hostile) + " > C:\\TOLBRIX\\WORD.TXT"), 0);
  EXPECT_EQ(file("TOLBRIX/WORD.TXT"), hostile + "|");
  for (const char* trace : {"PWNED", "PWNED2", "PWNED3", "x"})
    EXPECT_FALSE(fs::exists(home.path() / "TOLBRIX" / trace));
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
  for (int tries = 0; tries < 500 && !fs::exists(home.path() / "TOLBRIX/LATER.TXT"); ++tries) usleep(10000);
  EXPECT_EQ(file("TOLBRIX/LATER.TXT"), "done\n");
}

}  // namespace
}  // namespace tolbrix::platform
