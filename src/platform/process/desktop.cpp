#include "platform/process/desktop.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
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

// Long enough for an opener to find that no program takes the file; a viewer that it starts
// and waits for is left running after it.
constexpr std::chrono::milliseconds kOpenerMoment{1500};
constexpr std::size_t kLongestComplaint = 4096;

// A file without a name for a program's output, read back through its descriptor; /dev/null
// when none can be made, so that the output never reaches the terminal.
class CaughtOutput {
 public:
  CaughtOutput() {
    std::error_code error;
    std::string name = (std::filesystem::temp_directory_path(error) / "tolbrix-opener-XXXXXX").string();
    descriptor_ = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor_ >= 0) {
      unlink(name.c_str());
    } else {
      descriptor_ = open("/dev/null", O_WRONLY | O_CLOEXEC);
    }
  }
  ~CaughtOutput() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  CaughtOutput(const CaughtOutput&) = delete;
  CaughtOutput& operator=(const CaughtOutput&) = delete;

  int descriptor() const { return descriptor_; }

  // The last line that begins with `prefix`; what the programs it tried wrote, such as a
  // browser's log, is no reason to show the user.
  std::string lastLineOf(std::string_view prefix) const {
    std::string text(kLongestComplaint, '\0');
    const ssize_t got = descriptor_ >= 0 ? pread(descriptor_, text.data(), text.size(), 0) : -1;
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    std::string found;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with(prefix)) found = std::move(line);
      start = end + 1;
    }
    return found;
  }

 private:
  int descriptor_ = -1;
};

}  // namespace

OpenerOutcome runOpener(Command command, bool wait) {
  const CaughtOutput caught;
  command.output = caught.descriptor();
  command.errors = caught.descriptor();
  std::optional<int> code;
  if (wait) {
    auto ran = runAndWait(command);
    if (!ran) return {false, ran.error().message};
    code = *ran;
  } else {
    auto started = startDetachedAndWatch(command, kOpenerMoment);
    if (!started) return {false, started.error().message};
    code = *started;
  }
  if (!code || *code == 0) return {true, {}};
  return {false, caught.lastLineOf(command.program.filename().string() + ":")};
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
