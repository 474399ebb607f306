#include "platform/process/desktop.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/process/program.h"

namespace tolbrix::platform {
namespace {

std::vector<std::filesystem::path> hostSearchPath() {
  std::vector<std::filesystem::path> folders;
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    folders.emplace_back(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
  }
  return folders;
}

// Terminal emulators and the option that hands them a command, best first.
constexpr struct {
  const char* program;
  const char* runOption;
} kTerminals[] = {
    {"x-terminal-emulator", "-e"}, {"gnome-terminal", "--"}, {"konsole", "-e"},
    {"xfce4-terminal", "-x"},      {"foot", "--"},           {"xterm", "-e"},
};

// The options that open a terminal of 80 by 25 characters, which the programs need, by the
// terminal's own name (the one that the Debian choice x-terminal-emulator stands for included);
// a terminal that takes no such option opens at its own size, and the program asks to be made
// larger.
struct SizeOption {
  std::string_view name;
  std::vector<std::string> options;
  bool family = false;  // every terminal whose name ends so ("uxterm", "lxterm", "urxvt")
};
const SizeOption kSizeOptions[] = {
    {"xterm", {"-geometry", "80x25"}, true},
    {"rxvt", {"-geometry", "80x25"}, true},
    {"gnome-terminal", {"--geometry=80x25"}},
    {"xfce4-terminal", {"--geometry=80x25"}},
    {"mate-terminal", {"--geometry=80x25"}},
    {"lxterminal", {"--geometry=80x25"}},
    {"tilix", {"--geometry=80x25"}},
    {"terminology", {"--geometry=80x25"}},
    {"foot", {"--window-size-chars=80x25"}},
    {"zutty", {"-geometry", "80x25"}},
    {"mlterm", {"--geometry=80x25"}},
    {"konsole", {"-p", "TerminalColumns=80", "-p", "TerminalRows=25"}},
    {"sakura", {"--columns=80", "--rows=25"}},
    {"st", {"-g", "80x25"}},
    {"stterm", {"-g", "80x25"}},
    {"kitty", {"-o", "initial_window_width=80c", "-o", "initial_window_height=25c"}},
    {"alacritty", {"-o", "window.dimensions.columns=80", "-o", "window.dimensions.lines=25"}},
};

std::vector<std::string> sizeOptions(const std::filesystem::path& program) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(program, error);
  std::string name = (error ? program : real).filename().string();
  if (name.ends_with(".wrapper")) name.resize(name.size() - std::string_view(".wrapper").size());
  for (const SizeOption& size : kSizeOptions) {
    if (name == size.name || (size.family && name.ends_with(size.name))) return size.options;
  }
  return {};
}

std::vector<std::string> terminalCommand(const std::filesystem::path& program, const char* runOption) {
  std::vector<std::string> command{program.string()};
  for (std::string& option : sizeOptions(program)) command.push_back(std::move(option));
  command.emplace_back(runOption);
  return command;
}

}  // namespace

bool hasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::optional<std::filesystem::path> findHostProgram(const std::string& name) {
  for (const auto& folder : hostSearchPath()) {
    const auto candidate = folder / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) && !isDosProgramName(candidate)) {
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> desktopOpener() {
  return findHostProgram("xdg-open");
}

std::optional<std::vector<std::string>> terminalEmulator() {
  if (const char* chosen = std::getenv("TERMINAL"); chosen != nullptr && *chosen != '\0') {
    if (const auto found = findHostProgram(chosen)) return terminalCommand(*found, "-e");
  }
  for (const auto& terminal : kTerminals) {
    if (const auto found = findHostProgram(terminal.program)) {
      return terminalCommand(*found, terminal.runOption);
    }
  }
  return std::nullopt;
}

}  // namespace tolbrix::platform
