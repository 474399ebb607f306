#include "winprint/watch/watchdog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tolbrix::winprint {
namespace {

// A temp folder, a main program and a printer that exist only as far as the test says.
class FakeHost : public WatchHost {
 public:
  std::optional<int> mainProgramEnded() override {
    return running ? std::nullopt : std::optional<int>(exitCode);
  }
  bool restartMainProgram() override {
    ++restarts;
    running = restartWorks;
    return restartWorks;
  }
  bool exists(const std::string& path) override { return files.count(path) > 0; }
  bool ready(const std::string& path) override { return exists(path) && !locked.count(path); }
  void remove(const std::string& path) override { files.erase(path); }
  std::vector<std::string> lines(const std::string& path) override { return files[path]; }
  void runShellLine(const std::string& line) override { shellLines.push_back(line); }
  PrintOutcome print(const std::string& path) override {
    printed.push_back(path);
    return {1, printFailure};
  }
  void printError(const std::string& message) override {
    errors.push_back(message + (exists(kPrintFile) ? " (kept)" : ""));
  }
  void status(const std::string& text, bool, const std::string&) override { statuses.push_back(text); }

  static constexpr const char* kPrintFile = "C:\\T\\TQ00ABCD.TMP";
  bool running = true;
  bool restartWorks = true;
  int exitCode = 0;
  int restarts = 0;
  std::map<std::string, std::vector<std::string>> files;
  std::set<std::string> locked;
  std::vector<std::string> printed;
  std::vector<std::string> shellLines;
  std::vector<std::string> errors;
  std::vector<std::string> statuses;
  std::optional<std::string> printFailure;
};

Watchdog watching(bool serveOnly = false) {
  return Watchdog({"C:\\T\\", FakeHost::kPrintFile, serveOnly});
}

TEST(Watchdog, PrintsAFileOnlyOnceItsWriterHasClosedIt) {
  FakeHost host;
  Watchdog dog = watching();
  host.files[FakeHost::kPrintFile] = {};
  host.locked.insert(FakeHost::kPrintFile);
  EXPECT_EQ(dog.tick(host), TickOutcome::Watching);
  EXPECT_TRUE(host.printed.empty());
  EXPECT_EQ(host.statuses.back(), "Adding to print job");
  host.locked.clear();
  EXPECT_EQ(dog.tick(host), TickOutcome::Watching);
  EXPECT_EQ(host.printed.size(), 1u);
  EXPECT_FALSE(host.exists(FakeHost::kPrintFile));
  EXPECT_EQ(dog.lastPrint(), 2);
  for (int i = 0; i < 9; ++i) (void)dog.tick(host);
  EXPECT_TRUE(dog.recentlyPrinted());
  EXPECT_EQ(host.statuses.back(), "Waiting for print job: 00:00:11 - 00:00:09");
  (void)dog.tick(host);
  EXPECT_FALSE(dog.recentlyPrinted());
}

TEST(Watchdog, PrintsAJobClosedJustBeforeTheMainProgramEnds) {
  FakeHost host;
  Watchdog dog = watching();
  host.files[FakeHost::kPrintFile] = {};
  host.running = false;
  host.exitCode = 3;
  EXPECT_EQ(dog.tick(host), TickOutcome::Ended);
  EXPECT_EQ(host.printed.size(), 1u);
  EXPECT_EQ(dog.exitCode(), 3);
}

TEST(Watchdog, RestartsOnRequestAndEndsWithout) {
  FakeHost host;
  Watchdog dog = watching();
  host.running = false;
  host.files["C:\\T\\RESTART.TQ"] = {"RESTART"};
  host.locked.insert("C:\\T\\RESTART.TQ");
  EXPECT_EQ(dog.tick(host), TickOutcome::Watching);  // still being written
  EXPECT_EQ(host.restarts, 0);
  host.locked.clear();
  host.files[FakeHost::kPrintFile] = {};
  EXPECT_EQ(dog.tick(host), TickOutcome::Watching);
  EXPECT_EQ(host.restarts, 1);
  EXPECT_FALSE(host.exists("C:\\T\\RESTART.TQ"));
  EXPECT_EQ(host.printed.size(), 1u);  // looked at in the same tick
  host.running = false;
  EXPECT_EQ(dog.tick(host), TickOutcome::Ended);
  host.files["C:\\T\\RESTART.TQ"] = {};
  host.restartWorks = false;
  EXPECT_EQ(watching().tick(host), TickOutcome::StartFailed);
}

TEST(Watchdog, StopsOnlyInATickWithNoPrintFileWaiting) {
  FakeHost host;
  Watchdog dog = watching();
  host.files["C:\\T\\STOP.TQ"] = {"STOP"};
  host.files[FakeHost::kPrintFile] = {};
  EXPECT_EQ(dog.tick(host), TickOutcome::Watching);
  EXPECT_EQ(host.printed.size(), 1u);
  EXPECT_EQ(dog.tick(host), TickOutcome::Stopped);
  EXPECT_FALSE(host.exists("C:\\T\\STOP.TQ"));
}

TEST(Watchdog, ServesShellRequestsOnlyUnderVpcAndNeverWatchesAProgramThere) {
  FakeHost host;
  host.running = false;
  host.files["C:\\T\\SHELL.TQ"] = {"START \"C:\\TOLBRIX\\TEXT\\A.PDF\"", "", "START \"B.HTM\""};
  Watchdog dog = watching(true);
  EXPECT_EQ(dog.tick(host), TickOutcome::Watching);
  EXPECT_EQ(host.shellLines,
            (std::vector<std::string>{"START \"C:\\TOLBRIX\\TEXT\\A.PDF\"", "START \"B.HTM\""}));
  EXPECT_FALSE(host.exists("C:\\T\\SHELL.TQ"));

  FakeHost watched;
  watched.files["C:\\T\\SHELL.TQ"] = {"START \"X\""};
  (void)watching().tick(watched);
  EXPECT_TRUE(watched.shellLines.empty());
}

TEST(Watchdog, SaysSoBeforeDeletingAJobThatDidNotPrint) {
  FakeHost host;
  host.files[FakeHost::kPrintFile] = {};
  host.printFailure = "Office: the printer is not accepting jobs";
  (void)watching().tick(host);
  EXPECT_EQ(host.errors, (std::vector<std::string>{"Office: the printer is not accepting jobs (kept)"}));
  EXPECT_FALSE(host.exists(FakeHost::kPrintFile));
}

TEST(Watchdog, WritesDurationsAsHoursMinutesAndSeconds) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"}, {3661, "01:01:01"}, {360000, "00:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TijdTekst(seconds), text);
}

}  // namespace
}  // namespace tolbrix::winprint
