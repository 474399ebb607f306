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
      {"konsole", {"-p", "TerminalColumns=80", "-p", "TerminalRows=25", "-e"}},
  };
  for (const auto& [installed, options] : cases) {
    const OnlyThesePrograms path({installed});
    std::vector<std::string> expected{(path / installed).string()};
    expected.insert(expected.end(), options.begin(), options.end());
    EXPECT_EQ(terminalEmulator(), expected) << installed;
  }
}

TEST(TerminalEmulator, TheDebianChoiceIsSizedByTheTerminalItStandsFor) {
  const struct {
    const char* standsFor;
    std::vector<std::string> options;  // between the program and "-e"
  } cases[] = {
      {"uxterm", {"-geometry", "80x25"}},
      {"lxterm", {"-geometry", "80x25"}},
      {"urxvt", {"-geometry", "80x25"}},
      {"mate-terminal.wrapper", {"--geometry=80x25"}},
      {"lxterminal", {"--geometry=80x25"}},
      {"tilix.wrapper", {"--geometry=80x25"}},
      {"terminology", {"--geometry=80x25"}},
      {"konsole", {"-p", "TerminalColumns=80", "-p", "TerminalRows=25"}},
      {"zutty", {"-geometry", "80x25"}},  // Debian's choice once xterm is installed
      {"mlterm", {"--geometry=80x25"}},
      {"sakura", {"--columns=80", "--rows=25"}},
      {"stterm", {"-g", "80x25"}},
      {"kitty", {"-o", "initial_window_width=80c", "-o", "initial_window_height=25c"}},
      {"alacritty", {"-o", "window.dimensions.columns=80", "-o", "window.dimensions.lines=25"}},
      {"qterminal", {}},  // takes no size: it opens at its own
  };
  for (const auto& [standsFor, options] : cases) {
    const OnlyThesePrograms path({standsFor});
    fs::create_symlink(path / standsFor, path / "x-terminal-emulator");
    std::vector<std::string> expected{(path / "x-terminal-emulator").string()};
    expected.insert(expected.end(), options.begin(), options.end());
    expected.emplace_back("-e");
    EXPECT_EQ(terminalEmulator(), expected) << standsFor;
  }
}

}  // namespace
}  // namespace tolbrix::platform
