// The terminal emulator that a program opens for another: the first one installed, asked for
// a window of 80 by 25 characters where it takes such an option, the command after its run option.
#include "platform/process/desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace tolbrix::platform {
namespace {

namespace fs = std::filesystem;

// A search path that holds only the named programs, for as long as the object lives.
class OnlyThesePrograms {
 public:
  explicit OnlyThesePrograms(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const fs::path program = folder_.write(name, "#!/bin/sh\n");
      fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    }
    if (const char* path = std::getenv("PATH")) path_ = path;
    if (const char* terminal = std::getenv("TERMINAL")) terminal_ = terminal;
    ::setenv("PATH", folder_.path().c_str(), 1);
    ::unsetenv("TERMINAL");
  }
  ~OnlyThesePrograms() {
    ::setenv("PATH", path_.c_str(), 1);
    if (!terminal_.empty()) ::setenv("TERMINAL", terminal_.c_str(), 1);
  }
  fs::path operator/(const std::string& name) const { return folder_ / name; }

 private:
  testing::TempFolder folder_;
  std::string path_, terminal_;
};

TEST(TerminalEmulator, AsksForEightyByTwentyFiveWhereTheTerminalCan) {
  const struct {
    const char* installed;
    std::vector<std::string> options;  // between the program and the command
  } cases[] = {
      {"xterm", {"-geometry", "80x25", "-e"}},
      {"gnome-terminal", {"--geometry=80x25", "--"}},
      {"xfce4-terminal", {"--geometry=80x25", "-x"}},
      {"foot", {"--window-size-chars=80x25", "--"}},
      {"konsole", {"-e"}},
  };
  for (const auto& [installed, options] : cases) {
    const OnlyThesePrograms path({installed});
    std::vector<std::string> expected{(path / installed).string()};
    expected.insert(expected.end(), options.begin(), options.end());
    EXPECT_EQ(terminalEmulator(), expected) << installed;
  }
}

TEST(TerminalEmulator, TheDebianChoiceIsSizedByTheTerminalItStandsFor) {
  const OnlyThesePrograms path({"uxterm"});
  fs::create_symlink(path / "uxterm", path / "x-terminal-emulator");
  EXPECT_EQ(terminalEmulator(),
            (std::vector<std::string>{(path / "x-terminal-emulator").string(), "-geometry", "80x25", "-e"}));
}

}  // namespace
}  // namespace tolbrix::platform
