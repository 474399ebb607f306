// TQIT: installs the update packages that the main program hands over in TQIT.INI.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/tqit/console_surface.h"
#include "installer/tqit/program.h"

int main(int argc, char** argv) {
  using namespace tolbrix;
  platform::Console& console = platform::Console::instance();
  if (!console.open().ok()) {
    std::fputs("TQIT: the installer needs a terminal.\n", stderr);
    return tqit::kExitStopped;
  }
  // The end of input answers every question that is still open.
  console.onHangUp([] {});
  tqit::ConsoleSurface surface(console);
  tqit::ConsoleKeys keys(console);
  tqit::RealFileOperations operations;
  const tqit::InstallerStart start{std::filesystem::path(argv[0]).filename().string(),
                                   std::vector<std::string>(argv + 1, argv + argc), surface, keys,
                                   operations};
  const int code = tqit::runInstaller(start);
  console.close();
  return code;
}
