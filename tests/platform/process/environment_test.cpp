#include "platform/process/environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "fake_drives.h"

namespace tolbrix::platform {
namespace {

TEST(SystemRelease, ComesFromOsReleaseAndTheKernel) {
  const struct {
    const char* osRelease;
    const char* name;
    const char* release;
  } cases[] = {
      {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
       "Debian GNU/Linux", "12"},
      {"NAME=Fedora\r\nVERSION_ID=40\r\n", "Fedora", "40"},
      {"# a comment\nNAME='Say \\\"hello\\\"'\nOTHER_NAME=X\n", "Say \"hello\"", ""},
      {"", "Linux", ""},
  };
  for (const auto& [osRelease, name, release] : cases) {
    const SystemRelease system = systemReleaseOf(osRelease, "6.1.0-18-amd64");
    EXPECT_EQ(system.name, name) << osRelease;
    EXPECT_EQ(system.release, release) << osRelease;
    EXPECT_EQ(system.build, "6.1.0-18-amd64");
  }
}

TEST(Environment, NamesAreCaseBlind) {
  tolbrix::testing::TempFolder home;
  Environment environment = Environment::fromEntries({"Path=C:\\A"}, testing::driveCIn(home.path()));
  EXPECT_EQ(environment.valueOr("PATH"), "C:\\A");
  environment.set("path", "C:\\B");
  EXPECT_EQ(environment.variables().size(), 1U);
  environment.set("PATH", "");
  EXPECT_FALSE(environment.get("Path"));
}

TEST(Environment, ReportsAWindowsLikeSystemWithDrivePaths) {
  tolbrix::testing::TempFolder home;
  setenv("TMPDIR", (home.path() / "tmp").c_str(), 1);
  unsetenv("TEMP");
  unsetenv("TMP");
  const Environment environment = Environment::fromHost(testing::driveCIn(home.path()));
  EXPECT_TRUE(environment.get("OS"));
  EXPECT_FALSE(environment.get("windir"));
  EXPECT_GE(std::stoi(environment.valueOr("NUMBER_OF_PROCESSORS")), 1);
  EXPECT_FALSE(environment.valueOr("COMSPEC").empty());
  const char* ownShell = std::getenv("SHELL");
  const std::string kept = ownShell ? ownShell : "";
  setenv("SHELL", "/bin/own-shell", 1);
  EXPECT_EQ(Environment::fromHost(testing::driveCIn(home.path())).valueOr("COMSPEC"), "/bin/own-shell")
      << "the command line of the user's own choice";
  if (ownShell) {
    setenv("SHELL", kept.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
  EXPECT_EQ(environment.valueOr("TEMP"), "C:\\tmp");
  EXPECT_EQ(environment.valueOr("TMP"), "C:\\tmp");
  unsetenv("TMPDIR");

  const auto child = environment.forChild();
  const auto has = [&](const std::string& entry) { return std::ranges::find(child, entry) != child.end(); };
  EXPECT_TRUE(has("TEMP=" + (home.path() / "tmp").string()));
  EXPECT_FALSE(std::ranges::any_of(child, [](const std::string& entry) { return entry.starts_with("OS="); }));
}

TEST(Environment, GivesChildrenTheSearchPathInLinuxForm) {
  tolbrix::testing::TempFolder home;
  const Environment environment =
      Environment::fromEntries({"PATH=C:\\TOLBRIX;C:\\BIN;Q:\\NOWHERE"}, testing::driveCIn(home.path()));
  EXPECT_EQ(environment.searchPath(), (std::vector<std::string>{"C:\\TOLBRIX", "C:\\BIN", "Q:\\NOWHERE"}));
  EXPECT_EQ(environment.forChild(), std::vector<std::string>{"PATH=" + (home.path() / "TOLBRIX").string() +
                                                             ":" + (home.path() / "BIN").string()});
}

}  // namespace
}  // namespace tolbrix::platform
