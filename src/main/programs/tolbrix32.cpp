// TOLBRIX-32, the main program: the start-up, the main menu and every module behind it.
#include <cstdio>

#include "base/io/fatal.h"
#include "base/io/work_file.h"
#include "main/startup.h"
#include "platform/process/command_line.h"
#include "platform/terminal/console.h"

int main(int argc, char** argv) {
  tolbrix::platform::setCommandLine(argc, argv);
  try {
    return tolbrix::main::OpstartCode();
  } catch (const tolbrix::base::FatalError& error) {
    tolbrix::platform::Console::instance().close();
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const tolbrix::base::WorkFileFull& full) {  // before the main menu had started
    tolbrix::platform::Console::instance().close();
    std::fprintf(stderr, "%s\n", full.what());
    return 1;
  }
}
