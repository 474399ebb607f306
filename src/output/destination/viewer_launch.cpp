#include "output/destination/viewer_launch.h"

#include <cstdio>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/process_services.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "platform/files/drive_path.h"
#include "platform/process/desktop.h"
#include "platform/terminal/code_page.h"
#include "texts/tqrun.h"

namespace tolbrix::output {

namespace {

constexpr std::string_view kShellRequest = "SHELL.TQ";

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool holds(std::string_view commandLine, std::string_view word) {
  return base::UPCASE(commandLine).find(word) != std::string::npos;
}

// A name given already quoted keeps its own quotes, as callers have always been allowed to.
std::string unquoted(std::string_view name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    return std::string(name.substr(1, name.size() - 2));
  return std::string(name);
}

constexpr std::size_t kWidestLine = 68;  // within the message window

// A line of a message window, its end cut off when it is wider than the window can be.
std::string widest(std::string line) {
  if (line.size() > kWidestLine) line = line.substr(0, kWidestLine - 3) + "...";
  return line;
}

// Waits with the user's screen put away, as a viewer in the same terminal would.
void showWaitNotice(const std::string& file) {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), 80, base::kFrameClear);
  base::PrintAt(1, 1, "File to open: " + file);
  base::PrintAt(3, 1, "Please close the viewer-application to continue working in TOLBRIX.");
  base::terminal().refresh();
}

// No program took the file: the user is told so in words, with what the opener said.
void tellNotOpened(const std::filesystem::path& file, const std::string& complaint) {
  std::vector<std::string> lines{base::ProgTekst(txt::kViewerNotFound),
                                 widest(platform::utf8ToCp437(file.string()))};
  if (!complaint.empty()) lines.push_back(widest(platform::utf8ToCp437(complaint)));
  lines.push_back(base::ProgTekst(txt::kViewerNotFoundHint));
  const base::ColourGuard colour;
  base::Kleur(base::kPairMessage);
  (void)base::showMessage(lines);
}

}  // namespace

ViewerRoute viewerRoute(std::string_view commandLine, std::uint32_t debug) {
  if ((debug & base::kDebugDiskOutputOption) != 0) return ViewerRoute::DesktopAndWait;
  if (holds(commandLine, "/DOSBOX") || holds(commandLine, "/VPC")) return ViewerRoute::RequestFile;
  return ViewerRoute::Desktop;
}

platform::Command viewerCommand(const std::filesystem::path& opener, const std::filesystem::path& file,
                                std::string_view arguments) {
  platform::Command command{opener, {file.string()}, {}, std::nullopt};
  std::string_view rest = arguments;
  while (!rest.empty()) {
    const auto start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const auto end = rest.find(' ');
    command.arguments.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  return command;
}

std::optional<std::string> shellRequest(std::string_view file, std::string_view arguments, bool vpc) {
  std::string name = unquoted(trimmed(file));
  if (name.empty() || name.find_first_of("\"\r\n") != std::string::npos) return std::nullopt;
  if (!vpc) return "START \"" + name + "\"";
  if (base::UPCASE(name.substr(0, 2)) == "Z:") name.replace(0, 2, "C:");
  std::string line = "START \"" + name + "\"";
  if (!trimmed(arguments).empty()) {
    if (arguments.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    line += " " + trimmed(arguments);
  }
  return line;
}

bool ViewerOpen(std::string_view file, std::string_view arguments) {
  const std::string commandLine = base::CommandLineArgs();
  const ViewerRoute route = viewerRoute(commandLine, base::SYSINFO.DEBUG);
  if (route == ViewerRoute::RequestFile) {
    const auto line =
        shellRequest(file, arguments, holds(commandLine, "/VPC") && !holds(commandLine, "/DOSBOX"));
    return line && BestandRegelSchrijven(base::TEMPPATH + std::string(kShellRequest), *line);
  }
  const std::string name = unquoted(trimmed(file));
  const auto path = platform::toLinuxPath(name);
  if (!path) return false;
  const auto opener = platform::desktopOpener();
  if (!opener) {
    tellNotOpened(*path, {});
    return false;
  }
  const platform::Command command = viewerCommand(*opener, *path, arguments);
  platform::OpenerOutcome outcome;
  if (route == ViewerRoute::Desktop) {
    outcome = platform::runOpener(command, false);
  } else {
    const base::ScreenGuard keep(1, 1, base::terminal().rows(), 80);
    const base::ColourGuard colour;
    showWaitNotice(name);
    outcome = platform::runOpener(command, true);
    base::terminal().drainKeys();
  }
  if (!outcome.opened) tellNotOpened(*path, outcome.complaint);
  return outcome.opened;
}

bool BestandRegelSchrijven(std::string_view name, std::string_view line) {
  const int number = base::OpenenBestand(name, "O", "W", "RW");
  if (number == 0) return false;
  const base::FileNumberGuard closing(number);
  if (!base::writeLine(number, line).ok()) return false;
  platform::File* file = base::OSHandle(number);
  return file && file->flush().ok();
}

}  // namespace tolbrix::output
