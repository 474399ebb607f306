#include "support/journey.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/terminal/code_page.h"

namespace tolbrix::testing {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::appendUtf8;

struct NamedKeyBytes {
  std::string_view name;
  std::string_view plain;
  std::string_view modifiedStart;  // the sequence with ";m" put before its final byte
  char final;
};

constexpr NamedKeyBytes kNamedKeys[] = {
    {"F1", "\x1bOP", "\x1b[1", 'P'},     {"F2", "\x1bOQ", "\x1b[1", 'Q'},
    {"F3", "\x1bOR", "\x1b[1", 'R'},     {"F4", "\x1bOS", "\x1b[1", 'S'},
    {"F5", "\x1b[15~", "\x1b[15", '~'},  {"F6", "\x1b[17~", "\x1b[17", '~'},
    {"F7", "\x1b[18~", "\x1b[18", '~'},  {"F8", "\x1b[19~", "\x1b[19", '~'},
    {"F9", "\x1b[20~", "\x1b[20", '~'},  {"F10", "\x1b[21~", "\x1b[21", '~'},
    {"F11", "\x1b[23~", "\x1b[23", '~'}, {"F12", "\x1b[24~", "\x1b[24", '~'},
    {"Up", "\x1b[A", "\x1b[1", 'A'},     {"Down", "\x1b[B", "\x1b[1", 'B'},
    {"Right", "\x1b[C", "\x1b[1", 'C'},  {"Left", "\x1b[D", "\x1b[1", 'D'},
    {"Home", "\x1b[H", "\x1b[1", 'H'},   {"End", "\x1b[F", "\x1b[1", 'F'},
    {"Ins", "\x1b[2~", "\x1b[2", '~'},   {"Del", "\x1b[3~", "\x1b[3", '~'},
    {"PgUp", "\x1b[5~", "\x1b[5", '~'},  {"PgDn", "\x1b[6~", "\x1b[6", '~'},
};

constexpr struct {
  std::string_view name;
  int code;
} kEditingKeys[] = {{"Enter", 13}, {"Tab", 9}, {"Backspace", 127}, {"Esc", 27}, {"Space", ' '}};

// What /proc tells of one process: its session, its folder and the processor time it used.
struct ProcessInfo {
  pid_t pid = 0;
  pid_t session = 0;
  std::filesystem::path folder;
  double seconds = 0;
};

std::optional<ProcessInfo> processInfo(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The command name stands in parentheses and may hold blanks; the fields follow the last one.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  std::vector<std::string> after;
  while (fields >> field) after.push_back(field);
  constexpr std::size_t kSession = 3, kUserTime = 11, kSystemTime = 12;     // counted from the state
  if (after.size() <= kSystemTime || after[0] == "Z") return std::nullopt;  // a zombie has ended
  ProcessInfo info;
  info.pid = pid;
  info.session = static_cast<pid_t>(std::stol(after[kSession]));
  const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
  info.seconds = (std::stod(after[kUserTime]) + std::stod(after[kSystemTime])) / ticks;
  std::error_code ignored;
  info.folder = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ignored);
  return info;
}

// The processes that a journey started: those of the terminal's session, and those that left
// it (a detached program) but still work in the journey's installation.
std::vector<ProcessInfo> processesOf(pid_t session, const std::filesystem::path& home) {
  std::vector<ProcessInfo> found;
  std::error_code ignored;
  const std::string inside = home.string() + "/";
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    const auto info = processInfo(static_cast<pid_t>(std::stol(name)));
    if (!info || info->pid == ::getpid()) continue;
    const std::string folder = info->folder.string() + "/";
    if (info->session == session || folder.starts_with(inside)) found.push_back(*info);
  }
  return found;
}

}  // namespace

std::string keyBytes(std::string_view key) {
  int modifiers = 0;  // xterm's bits: Shift 1, Alt 2, Ctrl 4
  for (;;) {
    if (key.starts_with("Shift+")) {
      modifiers |= 1, key.remove_prefix(6);
    } else if (key.starts_with("Alt+")) {
      modifiers |= 2, key.remove_prefix(4);
    } else if (key.starts_with("Ctrl+")) {
      modifiers |= 4, key.remove_prefix(5);
    } else {
      break;
    }
  }
  const std::string parameter = std::to_string(modifiers + 1);
  for (const auto& named : kNamedKeys) {
    if (named.name != key) continue;
    if (modifiers == 0) return std::string(named.plain);
    return std::string(named.modifiedStart) + ";" + parameter + named.final;
  }
  int code = -1;
  for (const auto& [name, value] : kEditingKeys)
    if (name == key) code = value;
  if (code < 0 && key.size() == 1) code = static_cast<unsigned char>(key[0]);
  if (code < 0) return {};
  if (code == 9 && modifiers == 1) return "\x1b[Z";
  if (modifiers == 0) return std::string(1, static_cast<char>(code));
  const bool letter = std::isalpha(code) != 0;
  if (letter && modifiers == 1) return std::string(1, static_cast<char>(std::toupper(code)));
  const bool ctrlTypes =
      (letter || code == ']' || code == '\\' || code == '[') && (modifiers & 4) && !(modifiers & 1);
  if (ctrlTypes) {
    const std::string control(1, static_cast<char>(code & 0x1F));
    return (modifiers & 2) ? "\x1b" + control : control;
  }
  if (modifiers == 2 && code != 13 && code != 27 && code != 9 && code != 127) {
    return "\x1b" + std::string(1, static_cast<char>(code));
  }
  return "\x1b[27;" + parameter + ";" + std::to_string(code) + "~";
}

struct Journey::State {
  TempFolder home;
  std::filesystem::path sharedHome;  // the installation when another journey's is used
  pid_t child = -1;
  int master = -1;
  int status = 0;
  bool exited = false;
  bool closed = false;
  int rows = 25, columns = 80;
  VTerm* terminal = nullptr;
  VTermScreen* vscreen = nullptr;
  std::string output;
  std::string slaveName;  // the program's side of the terminal
  std::string command;    // the program and its arguments, for the record of a failed test
  Clock::time_point started = Clock::now();
  std::string keys;  // what was sent, a line each, with the time since the start

  void pump(int timeoutMs);
  std::size_t readOutput();
  bool inputUnread() const;
  void waitUntilInputTaken();
  void reap();
  void logInput(std::string_view what);
};

void Journey::State::logInput(std::string_view what) {
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
  keys += std::to_string(since.count()) + " ms  " + std::string(what) + "\n";
}

// Waits for output, then takes all that has already come before anyone looks: a terminal shows
// what it has been sent, not the first piece of it. A paint often arrives in several reads.
void Journey::State::pump(int timeoutMs) {
  if (closed) {
    reap();
    if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return;
  }
  constexpr std::size_t kMostAtOnce = 1 << 20;  // a program that never stops still lets the test look
  for (std::size_t taken = 0; taken < kMostAtOnce && !closed;) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, taken == 0 ? timeoutMs : 0) <= 0) return;
    const std::size_t length = readOutput();
    if (length == 0) return;
    taken += length;
  }
}

// One read of the program's output into the screen, with the terminal's answers to its
// questions; 0 when nothing was read.
std::size_t Journey::State::readOutput() {
  char buffer[8192];
  const ssize_t length = ::read(master, buffer, sizeof buffer);
  if (length <= 0) {
    if (length == 0 || (errno != EINTR && errno != EAGAIN)) closed = true;
    return 0;
  }
  output.append(buffer, static_cast<std::size_t>(length));
  vterm_input_write(terminal, buffer, static_cast<std::size_t>(length));
  char answer[1024];
  while (const std::size_t answered = vterm_output_read(terminal, answer, sizeof answer)) {
    [[maybe_unused]] const ssize_t ignored = ::write(master, answer, answered);
  }
  return static_cast<std::size_t>(length);
}

// The kernel's answer for the program's side: whether typed bytes are still waiting there. Its
// poll moves what is on the way into the queue first, so a key just sent counts as waiting.
bool Journey::State::inputUnread() const {
  const int slave = ::open(slaveName.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) return false;
  pollfd fd{slave, POLLIN, 0};
  const bool unread = ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
  ::close(slave);
  return unread;
}

// A terminal sends Alt with a key as Esc and that key, so a program that reads an Esc together
// with the next key takes the two for one Alt key. A user's next key comes after the program
// has seen the Esc; so does the journey's.
void Journey::State::waitUntilInputTaken() {
  const auto deadline = Clock::now() + kLimit;
  while (!closed && inputUnread() && Clock::now() < deadline) pump(2);
}

void Journey::State::reap() {
  if (exited || child < 0) return;
  if (::waitpid(child, &status, WNOHANG) == child) exited = true;
}

namespace {

// A journey of a test that failed leaves what it saw where it can be read after the run, since
// a rerun overwrites the test log: the test's messages (with the seed of a randomised test in
// its trace), the keys with their times, the last screen, everything the program wrote, and
// a copy of the installation as the program left it.
fs::path failedJourneyFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "journey";
  std::replace(name.begin(), name.end(), '/', '-');
  const fs::path base = buildFolder() / "failed-journeys";
  for (int n = 1;; ++n) {
    const fs::path candidate = base / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    std::error_code exists;
    if (fs::create_directories(candidate, exists)) return candidate;
    if (exists || n > 1000) return {};
  }
}

std::string failureMessages() {
  std::string messages;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return messages;
  const ::testing::TestResult& result = *test->result();
  for (int i = 0; i < result.total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result.GetTestPartResult(i);
    if (!part.failed()) continue;
    messages += std::string(part.file_name() ? part.file_name() : "?") + ":" +
                std::to_string(part.line_number()) + "\n" + part.message() + "\n\n";
  }
  return messages;
}

}  // namespace

void Journey::keepFailedJourney(const State& s) const {
  const fs::path folder = failedJourneyFolder();
  if (folder.empty()) return;
  std::ofstream record(folder / "journey.txt", std::ios::binary);
  record << "program: " << s.command << "\nhome: " << home().string() << "\n\nthe test's failures:\n"
         << failureMessages() << "keys, with the time since the start:\n"
         << s.keys << "\nthe screen at the end:\n"
         << screen();
  std::ofstream(folder / "output.bin", std::ios::binary) << s.output;
  if (s.sharedHome.empty()) {
    std::error_code ignored;
    fs::copy(home(), folder / "home", fs::copy_options::recursive | fs::copy_options::copy_symlinks, ignored);
  }
  std::cerr << "The failed journey's keys, screen and installation are kept in " << folder.string() << "\n";
}

Journey::Journey(const Start& start) : Journey(start, {}) {}

Journey::Journey(const Start& start, const std::filesystem::path& sharedHome)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.sharedHome = sharedHome;
  s.rows = start.rows;
  s.columns = start.columns;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(start.rows);
  size.ws_col = static_cast<unsigned short>(start.columns);
  std::vector<std::string> arguments{start.program.string()};
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  const std::string home = (s.sharedHome.empty() ? s.home.path() : s.sharedHome).string();
  std::vector<std::string> environment{"TERM=xterm-256color", "TOLBRIX_HOME=" + home, "HOME=" + home,
                                       "LANG=C.UTF-8"};
  if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
  environment.insert(environment.end(), start.environment.begin(), start.environment.end());
  std::vector<char*> argv, envp;
  for (const auto& argument : arguments) s.command += argument + " ";
  for (auto& argument : arguments) argv.push_back(argument.data());
  for (auto& variable : environment) envp.push_back(variable.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  s.child = ::forkpty(&s.master, nullptr, nullptr, &size);
  if (s.child == 0) {
    if (::chdir(s.home.path().c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (s.child < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  ::fcntl(s.master, F_SETFD, FD_CLOEXEC);
  char slaveName[128] = {};
  if (::ptsname_r(s.master, slaveName, sizeof slaveName) == 0) s.slaveName = slaveName;
  s.terminal = vterm_new(start.rows, start.columns);
  vterm_set_utf8(s.terminal, 1);
  s.vscreen = vterm_obtain_screen(s.terminal);
  vterm_screen_enable_altscreen(s.vscreen, 1);
  vterm_screen_reset(s.vscreen, 1);
}

Journey::~Journey() {
  State& s = *state_;
  if (::testing::Test::HasFailure()) keepFailedJourney(s);
  s.reap();
  if (!s.exited && s.child > 0) {
    ::kill(s.child, SIGKILL);
    ::waitpid(s.child, &s.status, 0);
  }
  if (s.master >= 0) ::close(s.master);
  if (s.terminal) vterm_free(s.terminal);
}

// Written as fast as the program takes it, with its output read meanwhile: a long paste would
// otherwise fill the terminal both ways and stop the program and the test alike.
void Journey::sendBytes(std::string_view bytes) {
  const int flags = ::fcntl(state_->master, F_GETFL);
  ::fcntl(state_->master, F_SETFL, flags | O_NONBLOCK);
  while (!bytes.empty() && !state_->closed) {
    const ssize_t written = ::write(state_->master, bytes.data(), bytes.size());
    if (written > 0)
      bytes.remove_prefix(static_cast<std::size_t>(written));
    else if (written < 0 && errno != EINTR && errno != EAGAIN)
      break;
    else
      state_->pump(5);
  }
  ::fcntl(state_->master, F_SETFL, flags);
}

void Journey::press(std::string_view key) {
  state_->logInput(key);
  const std::string bytes = keyBytes(key);
  if (bytes.empty()) ADD_FAILURE() << "no such key: " << key;
  sendBytes(bytes);
  if (bytes == "\x1b") state_->waitUntilInputTaken();
}

void Journey::type(std::string_view utf8) {
  state_->logInput("typed \"" + std::string(utf8) + "\"");
  sendBytes(utf8);
}

void Journey::paste(std::string_view utf8) {
  state_->logInput("pasted \"" + std::string(utf8) + "\"");
  sendBytes("\x1b[200~" + std::string(utf8) + "\x1b[201~");
}

::testing::AssertionResult Journey::waitUntil(const std::function<bool()>& condition, std::string_view what,
                                              std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << "waited " << limit.count() << " s for " << what << "; the screen shows:\n"
             << screen();
    }
    state_->pump(20);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Journey::waitFor(std::string_view text, std::chrono::seconds limit) {
  return waitUntil([&] { return screen().find(text) != std::string::npos; }, "\"" + std::string(text) + "\"",
                   limit);
}

::testing::AssertionResult Journey::waitForExit(std::chrono::seconds limit) {
  return waitUntil(
      [&] {
        state_->reap();
        return state_->exited && state_->closed;
      },
      "the program to end", limit);
}

std::string Journey::row(int row) const {
  std::string line;
  for (int column = 1; column <= state_->columns; ++column) appendUtf8(line, cell(row, column).character);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string Journey::screen() const {
  std::string all;
  for (int r = 1; r <= state_->rows; ++r) all += row(r) + "\n";
  return all;
}

Journey::ScreenCell Journey::cell(int row, int column) const {
  VTermScreenCell vcell{};
  vterm_screen_get_cell(state_->vscreen, VTermPos{row - 1, column - 1}, &vcell);
  ScreenCell result;
  result.character = vcell.chars[0] == 0 ? U' ' : static_cast<char32_t>(vcell.chars[0]);
  if (VTERM_COLOR_IS_INDEXED(&vcell.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&vcell.fg))
    result.foreground = vcell.fg.indexed.idx;
  if (VTERM_COLOR_IS_INDEXED(&vcell.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&vcell.bg))
    result.background = vcell.bg.indexed.idx;
  return result;
}

std::pair<int, int> Journey::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(state_->terminal), &position);
  return {position.row + 1, position.col + 1};
}

const std::string& Journey::output() const {
  return state_->output;
}

void Journey::resize(int rows, int columns) {
  State& s = *state_;
  s.rows = rows;
  s.columns = columns;
  vterm_set_size(s.terminal, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(s.master, TIOCSWINSZ, &size);  // the kernel tells the program with SIGWINCH
}

void Journey::hangUp() {
  State& s = *state_;
  if (s.master >= 0) ::close(s.master);
  s.master = -1;
  s.closed = true;
}

void Journey::killEverything() {
  State& s = *state_;
  if (s.child <= 0) return;
  // Kill until none is left: a dying launcher may not start anything, but a program that was
  // being started at that moment appears a little later.
  for (int round = 0; round < 50; ++round) {
    const auto processes = processesOf(s.child, home());
    if (processes.empty()) break;
    for (const ProcessInfo& process : processes) ::kill(process.pid, SIGKILL);
    s.reap();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!s.exited) {
    ::waitpid(s.child, &s.status, 0);
    s.exited = true;
  }
  hangUp();
}

double Journey::processorSeconds() const {
  double seconds = 0;
  if (state_->child <= 0) return seconds;
  for (const ProcessInfo& process : processesOf(state_->child, home())) seconds += process.seconds;
  return seconds;
}

int Journey::exitStatus() const {
  return state_->exited && WIFEXITED(state_->status) ? WEXITSTATUS(state_->status) : -1;
}
int Journey::exitSignal() const {
  return state_->exited && WIFSIGNALED(state_->status) ? WTERMSIG(state_->status) : 0;
}
int Journey::terminalFd() const {
  return state_->master;
}
const std::filesystem::path& Journey::home() const {
  return state_->sharedHome.empty() ? state_->home.path() : state_->sharedHome;
}

::testing::AssertionResult leaveDecliningBackup(Journey& journey) {
  if (auto menu = journey.waitFor("Access"); !menu) return menu;
  journey.press("l");
  auto ended = journey.waitUntil(
      [&] { return journey.exitStatus() != -1 || journey.screen().find("back up") != std::string::npos; },
      "the program's end");
  if (!ended) return ended;
  if (journey.exitStatus() == -1) {
    journey.press("N");
    journey.press("Enter");
  }
  return journey.waitForExit();
}

}  // namespace tolbrix::testing
