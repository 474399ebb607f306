// TQZOEK, the search tool: one window that searches the search files of every genealogy at
// once, shows the hits in a grid, prints them and opens a hit in the main program.

#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/drive_path.h"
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

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("TQZOEK");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  tolbrix::platform::Registry registry;
  tolbrix::search::Tool tool{tolbrix::search::CommonInit(arguments, registry), registry,
                             settingsFileBesideProgram(), arguments};
  tolbrix::search::MainForm main(tool);
  main.show();
  return application.exec();
}
