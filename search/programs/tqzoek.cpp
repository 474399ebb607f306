// TQZOEK, the search tool: one window that searches the search files of every genealogy at
// once, shows the hits in a grid, prints them and opens a hit in the main program.

#include <QApplication>
#include <QLibraryInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/drive_path.h"
#include "platform/process/desktop.h"
#include "platform/registry/registry.h"
#include "search/programs/forms.h"

namespace {

// The settings file lies beside the program file, named after it.
std::string settingsFileBesideProgram() {
  std::error_code failed;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) program = std::filesystem::current_path() / "TQZOEK.EXE";
  return tolbrix::platform::toDosPath(program.replace_extension(".INI"));
}

constexpr const char* kUsage =
    "TQZOEK, the search tool of TOLBRIX: searches the search files of every genealogy at once\n"
    "\n"
    "TQZOEK [/LANGUAGE=code] [/TEMP=folder] [/DEBUG[=n]] [/DEVELOPER[=n]]\n"
    "/LANGUAGE=code  Language of the windows: NL, GB, D or F.\n"
    "/TEMP=folder    Folder where temporary files are stored.\n"
    "/DEBUG=n        Read, and changes nothing.\n"
    "/DEVELOPER=n    Read, and changes nothing.\n"
    "Every switch is passed on, in capitals, to TOLBRIX when a hit is opened.\n";

// Said on the terminal, in UTF-8, by the language number (other, NL, D, GB, F).
constexpr const char* kNeedsDesktop[] = {
    "tolbrix-search opent een venster en heeft daarvoor een grafisch bureaublad nodig; start het daar.",
    "tolbrix-search opent een venster en heeft daarvoor een grafisch bureaublad nodig; start het daar.",
    "tolbrix-search öffnet ein Fenster und braucht dafür eine grafische Arbeitsoberfläche; starten Sie es "
    "dort.",
    "tolbrix-search opens a window and needs a graphical desktop for it; start it there.",
    "tolbrix-search ouvre une fenêtre et a besoin pour cela d'un bureau graphique ; lancez-le depuis "
    "celui-ci.",
};

bool asksForHelp(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "--help") != arguments.end();
}

// A desktop that answers, to show the windows on, or a display back end chosen for the toolkit
// by name. A Wayland desktop alone is named to the toolkit, which would look for X.
bool canShowWindows() {
  using tolbrix::platform::Display;
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen != nullptr && *chosen != '\0') return true;
  const std::filesystem::path backEnds =
      QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms";
  const Display display = tolbrix::platform::reachableDisplay(backEnds);
  if (display == Display::Wayland) ::setenv("QT_QPA_PLATFORM", "wayland", 1);
  return display != Display::None;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> typed(argv + 1, argv + argc);
  if (asksForHelp(typed)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  tolbrix::platform::Registry registry;
  // Without a desktop the window toolkit would abort with a message of its own.
  if (!canShowWindows()) {
    const int language = tolbrix::search::CommonInit(typed, registry).languageNumber;
    std::fprintf(stderr, "%s\n", kNeedsDesktop[language >= 1 && language <= 4 ? language : 0]);
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName("TQZOEK");
  const std::vector<std::string> arguments(argv + 1, argv + argc);  // without the toolkit's own
  tolbrix::search::Tool tool{tolbrix::search::CommonInit(arguments, registry), registry,
                             settingsFileBesideProgram(), arguments};
  tolbrix::search::MainForm main(tool);
  main.show();
  return application.exec();
}
