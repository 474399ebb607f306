#include "platform/process/program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fake_drives.h"

namespace tolbrix::platform {
namespace {

namespace fs = std::filesystem;
using testing::writeScript;

TEST(FindProgram, AddsExeAndBatCaseBlindInTheFolderThenOnThePath) {
  tolbrix::testing::TempFolder folder;
  writeScript(folder, "here/Tqit.exe", "exit 0");
  writeScript(folder, "bin/SUMWARD.EXE", "exit 0");
  folder.write("bin/LHASTART.BAT", "ECHO\r\n");
  writeScript(folder, "bin/tool", "exit 0");
  folder.write("bin/notes", "not a program");
  const std::vector<fs::path> path = {folder / "empty", folder / "bin"};
  const struct {
    const char* name;
    const char* found;
  } cases[] = {
      {"TQIT", "here/Tqit.exe"},      {"tqit.EXE", "here/Tqit.exe"},
      {"sumward", "bin/SUMWARD.EXE"}, {"LHASTART", "bin/LHASTART.BAT"},
      {"tool", "bin/tool"},           {"notes", nullptr},
      {"MISSING", nullptr},           {"../bin/sumward", "bin/SUMWARD.EXE"},
  };
  for (const auto& [name, found] : cases) {
    const auto result = findProgram(name, folder / "here", path);
    if (found == nullptr) {
      EXPECT_FALSE(result) << name;
    } else {
      ASSERT_TRUE(result) << name;
      EXPECT_EQ(fs::weakly_canonical(*result), fs::weakly_canonical(folder / found)) << name;
    }
  }
}

TEST(RunProgram, GivesTheExitCodeAndTheArgumentsUnchanged) {
  tolbrix::testing::TempFolder folder;
  const auto script = writeScript(folder, "echo.sh", "printf '%s\\n' \"$@\" > args.txt; exit $#");
  auto ended = runAndWait({script, {"one word; $(no)", "", "\"q\""}, folder.path(), std::nullopt});
  ASSERT_TRUE(ended) << ended.error().message;
  EXPECT_EQ(*ended, 3);
  EXPECT_EQ(folder.read("args.txt"), "one word; $(no)\n\n\"q\"\n");
}

TEST(RunProgram, ReportsWhatCannotStartAndWhatASignalEnded) {
  auto missing = runAndWait({"/nonexistent/PROGRAM.EXE", {}, {}, std::nullopt});
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().message.find("/nonexistent/PROGRAM.EXE"), std::string::npos);
  auto killed = runAndWait({"/bin/sh", {"-c", "kill -TERM $$"}, {}, std::nullopt});
  ASSERT_TRUE(killed);
  EXPECT_EQ(*killed, 128 + SIGTERM);
}

TEST(RunProgram, PassesTheGivenEnvironmentOnly) {
  tolbrix::testing::TempFolder folder;
  auto ended = runAndWait(
      {"/bin/sh", {"-c", "test \"$TQ\" = '!' && test -z \"$HOME\""}, {}, std::vector<std::string>{"TQ=!"}});
  ASSERT_TRUE(ended);
  EXPECT_EQ(*ended, 0);
}

TEST(StartProgram, CanBeAskedAfterWhileItRunsAndWhenItEnded) {
  // A child that runs until it is ended, whatever its standard input is.
  auto child = start({"/bin/sh", {"-c", "exec sleep 30"}, {}, std::nullopt});
  ASSERT_TRUE(child);
  EXPECT_FALSE(child->poll());
  kill(child->id(), SIGTERM);
  EXPECT_EQ(child->wait(), 128 + SIGTERM);
  EXPECT_EQ(child->poll(), 128 + SIGTERM);
}

TEST(ReplaceProcess, BecomesTheProgramInTheGivenFolder) {
  tolbrix::testing::TempFolder folder;
  const pid_t child = fork();
  if (child == 0) {
    const Status failed =
        replaceProcess({"/bin/sh", {"-c", "pwd > where.txt; exit 7"}, folder.path(), std::nullopt});
    _exit(failed.ok() ? 90 : 91);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(folder.read("where.txt"), folder.path().string() + "\n");
}

TEST(MarkRunnable, GivesDeliveredProgramsTheirExecuteBit) {
  tolbrix::testing::TempFolder folder;
  const struct {
    const char* name;
    bool runnable;
  } cases[] = {{"TQIT.EX!", true}, {"sumward.exe", true}, {"TOLBRIX.CA!", false}, {"README.TXT", false}};
  for (const auto& [name, runnable] : cases) {
    const auto path = folder.write(name, "#!/bin/sh\n");
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(markRunnableIfProgram(path).ok()) << name;
    struct stat info {};
    stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, runnable ? 0750U : 0640U) << name;
  }
  EXPECT_FALSE(markRunnableIfProgram(folder / "GONE.EXE").ok());
}

}  // namespace
}  // namespace tolbrix::platform
