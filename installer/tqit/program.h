// The installer's run: options, the parameter file, the main program and its languages, the
// check for delivered catalogues, then each package in turn (open, read its descriptor, check,
// ask, generate, install or undo) and a summary. The screen and the keys are given, so that the
// whole run can be driven without a terminal.
#pragma once

#include <string>
#include <vector>

#include "installer/tqit/files.h"
#include "installer/tqit/windows.h"
#include "platform/terminal/keys.h"

namespace tolbrix::tqit {

// Exit codes: 0 after the package loop, whatever became of the packages.
inline constexpr int kExitDone = 0;
inline constexpr int kExitStopped = 2;  // before the loop: options, TQIT.INI, main program, catalogues
inline constexpr int kExitOutOfMemory = 203;
inline constexpr int kExitRunTimeError = 217;

inline constexpr const char* kInstallerVersion = "2.15";

class KeySource {
 public:
  virtual ~KeySource() = default;
  // A HangUp event when the input has ended.
  virtual platform::KeyEvent readKey() = 0;
};

struct InstallerStart {
  std::string programName;  // the running program's file name, which names TQIT.INI and TQIT.TXT
  std::vector<std::string> arguments;
  Surface& surface;
  KeySource& keys;
  FileOperations& operations;
};

// Runs the installer in the current folder and gives its exit code.
int runInstaller(const InstallerStart& start);

}  // namespace tolbrix::tqit
