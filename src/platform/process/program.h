// Starting other programs: from an argument vector, never through a shell, so that no word
// of it is ever read as syntax. A program is waited for, started beside this one, or takes
// this process's place (the hand-over to the installer).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tolbrix::platform {

struct Command {
  std::filesystem::path program;                        // a Linux path, as findProgram gives it
  std::vector<std::string> arguments;                   // after the program's name
  std::filesystem::path folder;                         // the child's current folder; empty: this process's
  std::optional<std::vector<std::string>> environment;  // "NAME=value"; empty: this process's
  // Open files that the child gets as its input, output and error output; -1: this process's.
  int input = -1;
  int output = -1;
  int errors = -1;
};

// Runs the program and waits for it. The result is its exit code; a program ended by a signal
// gives 128 plus the signal's number, as a shell reports it.
Result<int> runAndWait(const Command& command);

// A program started beside this one, whose end can be asked after.
class ChildProcess {
 public:
  ChildProcess() = default;
  explicit ChildProcess(pid_t id) : id_(id) {}
  ~ChildProcess();  // a child still running is left to run; it is not waited for here
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t id() const { return id_; }
  // The exit code once the child has ended; empty while it runs.
  std::optional<int> poll();
  int wait();

 private:
  pid_t id_ = -1;
  std::optional<int> exitCode_;
};

Result<ChildProcess> start(const Command& command);

// Starts a program that outlives this one and is never waited for (a viewer), cut loose
// from this program's terminal input.
Status startDetached(const Command& command);

// The same, and then a moment's wait for it: its exit code when it ended within the moment (an
// opener that found no program for a file ends so), nothing when it runs on.
Result<std::optional<int>> startDetachedAndWatch(const Command& command, std::chrono::milliseconds moment);

// This process becomes the program, in the same folder and terminal. Returns only on failure.
Status replaceProcess(const Command& command);

// Looks a program up the way a command names it: a name with a folder is taken as it stands;
// a bare name is sought in the current folder and then in each folder of the search path.
// In each folder the name itself, then with ".EXE" and with ".BAT" added, case-blind.
std::optional<std::filesystem::path> findProgram(std::string_view name,
                                                 const std::filesystem::path& currentFolder,
                                                 const std::vector<std::filesystem::path>& searchPath);

// True for the names that the programs run as programs of their own: "*.EXE", "*.BAT".
bool isDosProgramName(const std::filesystem::path& path);

// A program that an update package delivers ("TQIT.EXE", "TQIT.EX!") must become runnable:
// this gives it the execute bit wherever it has a read bit. Other names are left alone.
Status markRunnableIfProgram(const std::filesystem::path& path);

}  // namespace tolbrix::platform
