#include "platform/process/program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <span>
#include <system_error>
#include <utility>

#include "platform/process/ascii_text.h"

extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace tolbrix::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgramExtensions[] = {".EXE", ".BAT"};
constexpr std::string_view kDeliveredProgramExtensions[] = {".EXE", ".EX!"};

bool hasExtension(const fs::path& path, std::span<const std::string_view> extensions) {
  const std::string extension = upperAscii(path.extension().string());
  return std::ranges::find(extensions, extension) != extensions.end();
}

Error failure(std::string_view what, const fs::path& program, int code) {
  return Error{code, std::string(what) + " " + program.string() + ": " + std::strerror(code)};
}

// The argument and environment arrays are built before fork(), since the child of a program
// with threads may do no more than call async-signal-safe functions.
struct ExecImage {
  explicit ExecImage(const Command& command)
      : program(command.program.string()),
        folder(command.folder.string()),
        streams{command.input, command.output, command.errors} {
    words.push_back(program);
    words.insert(words.end(), command.arguments.begin(), command.arguments.end());
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (command.environment) {
      entries = *command.environment;
      for (std::string& entry : entries) envp.push_back(entry.data());
      envp.push_back(nullptr);
    }
  }

  // Runs in the child: returns only when exec failed, with errno set.
  void exec() const {
    for (int stream = 0; stream < 3; ++stream) {
      if (streams[stream] >= 0 && dup2(streams[stream], stream) < 0) return;
    }
    if (!folder.empty() && chdir(folder.c_str()) != 0) return;
    execve(program.c_str(), argv.data(), envp.empty() ? environ : const_cast<char**>(envp.data()));
  }

  std::string program;
  std::string folder;
  std::array<int, 3> streams;
  std::vector<std::string> words;
  std::vector<char*> argv;
  std::vector<std::string> entries;
  std::vector<char*> envp;
};

// A child starts with the signals as a shell would give them, not as this program set them.
void resetSignals() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signal :
       {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGWINCH}) {
    ::signal(signal, SIG_DFL);
  }
}

// The child reports a failed exec through a pipe that closes by itself on success.
[[noreturn]] void execOrReport(const ExecImage& image, int reportPipe) {
  resetSignals();
  image.exec();
  const int code = errno;
  [[maybe_unused]] const auto written = write(reportPipe, &code, sizeof code);
  _exit(127);
}

// Reads the child's report: 0 when exec succeeded.
int execError(int reportPipe) {
  int code = 0;
  ssize_t got = 0;
  do {
    got = read(reportPipe, &code, sizeof code);
  } while (got < 0 && errno == EINTR);
  close(reportPipe);
  return got == static_cast<ssize_t>(sizeof code) ? code : 0;
}

int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

int waitForExit(pid_t id) {
  int status = 0;
  while (waitpid(id, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  return exitCodeOf(status);
}

Result<pid_t> spawn(const Command& command, bool detach) {
  const ExecImage image(command);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return failure("Cannot start", command.program, errno);
  const pid_t child = fork();
  if (child < 0) {
    const int code = errno;
    close(report[0]);
    close(report[1]);
    return failure("Cannot start", command.program, code);
  }
  if (child == 0) {
    close(report[0]);
    if (detach) {
      setsid();
      if (fork() != 0) _exit(0);  // the grandchild is adopted by init and never waited for
      const int nothing = open("/dev/null", O_RDONLY);
      if (nothing >= 0) dup2(nothing, STDIN_FILENO);
    }
    execOrReport(image, report[1]);
  }
  close(report[1]);
  const int code = execError(report[0]);
  if (detach) waitForExit(child);
  if (code != 0) {
    if (!detach) waitForExit(child);
    return failure("Cannot start", command.program, code);
  }
  return child;
}

std::optional<fs::path> entryNamed(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::is_regular_file(folder / name, error)) return folder / name;
  const std::string wanted = upperAscii(name);
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (upperAscii(entry.path().filename().string()) == wanted && entry.is_regular_file(error))
      return entry.path();
  }
  return std::nullopt;
}

bool runnable(const fs::path& path) {
  return isDosProgramName(path) || access(path.c_str(), X_OK) == 0;
}

std::optional<fs::path> findInFolder(const fs::path& folder, const std::string& name) {
  if (const auto found = entryNamed(folder, name); found && runnable(*found)) return found;
  for (std::string_view extension : kProgramExtensions) {
    if (const auto found = entryNamed(folder, name + std::string(extension))) return found;
  }
  return std::nullopt;
}

}  // namespace

Result<int> runAndWait(const Command& command) {
  auto child = spawn(command, false);
  if (!child) return child.error();
  return waitForExit(*child);
}

Result<ChildProcess> start(const Command& command) {
  auto child = spawn(command, false);
  if (!child) return child.error();
  return ChildProcess(*child);
}

Status startDetached(const Command& command) {
  auto child = spawn(command, true);
  if (!child) return child.error();
  return {};
}

namespace {

constexpr int kStillRunning = -1;
constexpr long kWatchStepNanoseconds = 10'000'000;

long long monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Runs in the middle child, with async-signal-safe calls only: the grandchild's exit code when
// it ends before the deadline, kStillRunning when it does not.
int watchUntil(pid_t grandchild, long long deadline) {
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(grandchild, &status, WNOHANG);
    if (ended == grandchild) return exitCodeOf(status);
    if (ended < 0 && errno != EINTR) return kStillRunning;
    if (monotonicNanoseconds() >= deadline) return kStillRunning;
    const timespec step{0, kWatchStepNanoseconds};
    nanosleep(&step, nullptr);
  }
}

}  // namespace

Result<std::optional<int>> startDetachedAndWatch(const Command& command, std::chrono::milliseconds moment) {
  const ExecImage image(command);
  int report[2];
  int watch[2];
  if (pipe2(report, O_CLOEXEC) != 0) return failure("Cannot start", command.program, errno);
  if (pipe2(watch, O_CLOEXEC) != 0) {
    const int code = errno;
    close(report[0]);
    close(report[1]);
    return failure("Cannot start", command.program, code);
  }
  const long long deadline =
      monotonicNanoseconds() + std::chrono::duration_cast<std::chrono::nanoseconds>(moment).count();
  const pid_t child = fork();
  const int forkError = errno;
  if (child == 0) {
    close(report[0]);
    close(watch[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      close(watch[1]);
      const int nothing = open("/dev/null", O_RDONLY);
      if (nothing >= 0) dup2(nothing, STDIN_FILENO);
      execOrReport(image, report[1]);
    }
    close(report[1]);
    const int code = grandchild > 0 ? watchUntil(grandchild, deadline) : kStillRunning;
    [[maybe_unused]] const auto written = write(watch[1], &code, sizeof code);
    _exit(0);  // a grandchild that runs on is adopted by init
  }
  close(report[1]);
  close(watch[1]);
  if (child < 0) {
    close(report[0]);
    close(watch[0]);
    return failure("Cannot start", command.program, forkError);
  }
  const int error = execError(report[0]);
  int code = kStillRunning;
  ssize_t got = 0;
  do {
    got = read(watch[0], &code, sizeof code);
  } while (got < 0 && errno == EINTR);
  close(watch[0]);
  waitForExit(child);
  if (error != 0) return failure("Cannot start", command.program, error);
  if (got != static_cast<ssize_t>(sizeof code) || code == kStillRunning) return std::optional<int>();
  return std::optional<int>(code);
}

Status replaceProcess(const Command& command) {
  const ExecImage image(command);
  std::error_code error;
  const fs::path here = fs::current_path(error);
  image.exec();
  const int code = errno;
  if (!here.empty()) fs::current_path(here, error);
  return failure("Cannot hand over to", command.program, code);
}

ChildProcess::~ChildProcess() = default;

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : id_(std::exchange(other.id_, -1)), exitCode_(other.exitCode_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  id_ = std::exchange(other.id_, -1);
  exitCode_ = other.exitCode_;
  return *this;
}

std::optional<int> ChildProcess::poll() {
  if (exitCode_ || id_ < 0) return exitCode_;
  int status = 0;
  const pid_t ended = waitpid(id_, &status, WNOHANG);
  if (ended == id_) exitCode_ = exitCodeOf(status);
  if (ended < 0 && errno != EINTR) exitCode_ = 1;  // no longer ours to ask after: it has ended
  return exitCode_;
}

int ChildProcess::wait() {
  if (!exitCode_ && id_ >= 0) exitCode_ = waitForExit(id_);
  return exitCode_.value_or(1);
}

std::optional<fs::path> findProgram(std::string_view name, const fs::path& currentFolder,
                                    const std::vector<fs::path>& searchPath) {
  if (name.empty()) return std::nullopt;
  const fs::path given(name);
  if (given.has_parent_path()) {
    const fs::path folder = given.is_absolute() ? given.parent_path() : currentFolder / given.parent_path();
    return findInFolder(folder, given.filename().string());
  }
  if (const auto found = findInFolder(currentFolder, std::string(name))) return found;
  for (const fs::path& folder : searchPath) {
    if (folder.empty()) continue;
    if (const auto found = findInFolder(folder, std::string(name))) return found;
  }
  return std::nullopt;
}

bool isDosProgramName(const fs::path& path) {
  return hasExtension(path, kProgramExtensions);
}

Status markRunnableIfProgram(const fs::path& path) {
  if (!hasExtension(path, kDeliveredProgramExtensions)) return {};
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return failure("Cannot make runnable", path, errno);
  const mode_t readBits = info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
  const mode_t executeBits = readBits >> 2;  // r-- becomes --x in each of owner, group, others
  if (chmod(path.c_str(), info.st_mode | executeBits) != 0)
    return failure("Cannot make runnable", path, errno);
  return {};
}

}  // namespace tolbrix::platform
