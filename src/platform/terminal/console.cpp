#include "platform/terminal/console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/terminal/code_page.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminfo.h"

namespace tolbrix::platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kPollInterval{5};       // keyWaiting() asks the terminal at most this often
constexpr milliseconds kRefreshInterval{100};  // and brings the screen up to date this often
constexpr milliseconds kSequenceWait{50};      // the rest of a sequence broken over two reads
constexpr int kHangUpStatus = 129;
constexpr int kLargestRows = 200;

// Modes that the console switches on, and their way back. The keyboard modes report
// modifiers on every key (CSI u where the terminal knows it, else xterm's modifyOtherKeys).
constexpr std::string_view kSaveTitle = "\x1b[22;0t";
constexpr std::string_view kRestoreTitle = "\x1b[23;0t";
constexpr std::string_view kKeyModesOn = "\x1b[?2004h\x1b[>1u\x1b[>4;2m";
constexpr std::string_view kKeyModesOff = "\x1b[?2004l\x1b[<u\x1b[>4;0m";
constexpr std::string_view kDefaultCursorShape = "\x1b[0 q";
constexpr std::string_view kBigCursor = "\x1b[2 q";
constexpr std::string_view kSmallCursor = "\x1b[4 q";

constexpr const char* kDefaultNotice =
    "Maak het venster groter: TOLBRIX heeft minstens 80 x 25 tekens nodig.\n"
    "Please enlarge the window: TOLBRIX needs at least 80 x 25 characters.\n"
    "Bitte vergr\xC3\xB6\xC3\x9F"
    "ern Sie das Fenster: TOLBRIX braucht 80 x 25 Zeichen.\n"
    "Agrandissez la fen\xC3\xAAtre : TOLBRIX a besoin de 80 x 25 caract\xC3\xA8res.";

// What a signal handler may touch: the terminal's modes as they were, the bytes that put the
// rest back, and the pipe that wakes the key wait.
struct SignalShared {
  termios saved{};
  char restore[512] = {};
  std::size_t restoreLength = 0;
  volatile std::sig_atomic_t active = 0;
  int wakeRead = -1;
  int wakeWrite = -1;
  std::atomic<bool> resized{false};
  std::atomic<bool> hungUp{false};
  std::atomic<bool> interrupted{false};
  struct sigaction previous[65] = {};
};
SignalShared shared;

void restoreTerminalNow() {
  if (!shared.active) return;
  shared.active = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, shared.restore, shared.restoreLength);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &shared.saved);
}

void onEndingSignal(int signal) {
  restoreTerminalNow();
  ::sigaction(signal, &shared.previous[signal], nullptr);
  ::raise(signal);
}

void onWakingSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGWINCH) shared.resized = true;
  if (signal == SIGHUP) shared.hungUp = true;
  if (signal == SIGINT) shared.interrupted = true;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(shared.wakeWrite, &byte, 1);
  errno = savedErrno;
}

void installSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = onEndingSignal;
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGQUIT}) {
    ::sigaction(signal, &action, &shared.previous[signal]);
  }
  action.sa_handler = onWakingSignal;
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGWINCH, SIGHUP, SIGINT}) ::sigaction(signal, &action, &shared.previous[signal]);
  std::signal(SIGPIPE, SIG_IGN);
  std::atexit([] { Console::instance().close(); });
}

termios rawMode(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_cflag |= CS8;
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

KeyEvent hangUpEvent() {
  return {KeyEvent::Kind::HangUp, 0, 0, kNoModifier, false};
}

bool isCtrlC(const KeyEvent& key) {
  return key.kind == KeyEvent::Kind::Character && key.character == 3 && !key.pasted;
}

}  // namespace

struct Console::State {
  bool open = false;
  TerminalCodes codes;
  KeyDecoder decoder;
  int rows = kMinimumRows;
  int terminalRows = kMinimumRows;
  int terminalColumns = kColumns;
  std::vector<Cell> cells = std::vector<Cell>(kMinimumRows * kColumns);
  std::vector<Cell> shown = cells;
  bool repaintAll = true;
  bool noticeShown = false;
  std::string notice = utf8ToCp437(kDefaultNotice);

  int cursorRow = 1, cursorColumn = 1;
  bool cursorBig = false, cursorVisible = false;
  std::string cursorShown;  // the bytes that put the cursor where it was last shown
  std::uint8_t attribute = 0x07;
  std::string title, titleShown;
  bool beepPending = false;

  std::deque<KeyEvent> keys;
  std::optional<KeyEvent> lastKey;
  Clock::time_point lastPoll{}, lastRefresh{}, lastInput{};
  bool hungUp = false;
  std::function<void()> interruptHandler, hangUpHandler;
  std::function<bool()> resizeHandler;

  bool tooSmall() const { return terminalColumns < kColumns || terminalRows < rows; }
  int index(int row, int column) const { return (row - 1) * kColumns + (column - 1); }
  bool inside(int row, int column) const {
    return row >= 1 && row <= rows && column >= 1 && column <= kColumns;
  }

  void send(std::string_view bytes);
  void updateSize();
  void askToGrow();
  void paintNotice();
  void paintChanges();
  void takeDecodedKeys();
  void readInput();
  void handleSignals();
  bool waitForInput(int timeoutMs);
  void hangUp();
  void interrupt();
};

void Console::State::send(std::string_view bytes) {
  while (!bytes.empty() && !hungUp) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else if (written < 0 && errno != EINTR) {
      hangUp();
    }
  }
}

void Console::State::updateSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    terminalRows = size.ws_row;
    terminalColumns = size.ws_col;
  }
  repaintAll = true;
}

// xterm and its kin resize their window on request; the others ignore it.
void Console::State::askToGrow() {
  if (!tooSmall() || !codes.hasTitle) return;
  send("\x1b[8;" + std::to_string(std::max(rows, terminalRows)) + ";" +
       std::to_string(std::max(kColumns, terminalColumns)) + "t");
}

void Console::State::paintNotice() {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= notice.size();) {
    const std::size_t end = std::min(notice.find('\n', start), notice.size());
    lines.push_back(notice.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(std::to_string(terminalColumns) + " x " + std::to_string(terminalRows) + " -> " +
                  std::to_string(kColumns) + " x " + std::to_string(rows));
  std::string out = codes.hideCursor + codes.resetColours + codes.clear;
  const int top = std::max(1, (terminalRows - static_cast<int>(lines.size())) / 2 + 1);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) <= terminalRows; ++i) {
    const std::string line = lines[i].substr(0, static_cast<std::size_t>(terminalColumns));
    const int left = std::max(1, (terminalColumns - static_cast<int>(line.size())) / 2 + 1);
    out += codes.moveTo(top + static_cast<int>(i), left) + cp437ToUtf8(line);
  }
  send(out);
  noticeShown = true;
  cursorShown.clear();
}

void Console::State::paintChanges() {
  std::string out;
  if (repaintAll) out += codes.resetColours + codes.clear;
  int attributeShown = -1;
  int nextRow = 0, nextColumn = 0;  // where the terminal's cursor stands after the last cell written
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const int at = index(row, column);
      if (!repaintAll && cells[at] == shown[at]) continue;
      if (row != nextRow || column != nextColumn) out += codes.moveTo(row, column);
      if (cells[at].attribute != attributeShown) {
        attributeShown = cells[at].attribute;
        out += codes.attribute(cells[at].attribute);
      }
      appendUtf8(out, glyphOf(cells[at].character));
      shown[at] = cells[at];
      nextRow = row;
      nextColumn = column + 1;  // past column 80 the terminal waits to wrap: always move
    }
  }
  repaintAll = false;
  if (title != titleShown && codes.hasTitle) {
    out += "\x1b]2;" + cp437ToUtf8(title) + "\x07";
    titleShown = title;
  }
  if (beepPending) out += "\x07";
  beepPending = false;
  std::string cursor = cursorVisible
                           ? codes.moveTo(cursorRow, cursorColumn) +
                                 std::string(cursorBig ? kBigCursor : kSmallCursor) + codes.showCursor
                           : codes.hideCursor;
  if (!out.empty() || cursor != cursorShown) out += cursor;
  cursorShown = std::move(cursor);
  if (!out.empty()) send(out);
}

void Console::State::interrupt() {
  if (interruptHandler) {
    interruptHandler();
  } else {
    keys.push_back({KeyEvent::Kind::Character, 3, 46, kCtrl, false});
  }
}

void Console::State::takeDecodedKeys() {
  while (const auto key = decoder.next()) {
    if (isCtrlC(*key) && interruptHandler) {
      interrupt();
    } else if (!tooSmall()) {  // keys typed at the notice would act on a screen not seen
      keys.push_back(*key);
    }
  }
}

void Console::State::readInput() {
  char buffer[4096];
  const ssize_t length = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (length > 0) {
    lastInput = Clock::now();
    decoder.feed(std::string_view(buffer, static_cast<std::size_t>(length)));
    takeDecodedKeys();
  } else if (length == 0 || (errno != EINTR && errno != EAGAIN)) {
    hangUp();
  }
}

void Console::State::handleSignals() {
  char drain[64];
  while (::read(shared.wakeRead, drain, sizeof drain) > 0) {
  }
  if (shared.resized.exchange(false)) {
    updateSize();
    if (resizeHandler && resizeHandler()) keys.push_back({.kind = KeyEvent::Kind::Resized});
  }
  if (shared.interrupted.exchange(false)) interrupt();
  if (shared.hungUp.exchange(false)) hangUp();
}

// Waits for input or a signal; false when the time ran out.
bool Console::State::waitForInput(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {shared.wakeRead, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeoutMs);
  if (ready <= 0) return false;
  if (fds[1].revents & POLLIN) handleSignals();
  if (!hungUp && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) readInput();
  return true;
}

void Console::State::hangUp() {
  if (hungUp) return;
  hungUp = true;
  Console::instance().close();
  if (!hangUpHandler) std::exit(kHangUpStatus);
  hangUpHandler();
}

Console::Console() : state_(new State) {}

Console& Console::instance() {
  static Console console;
  return console;
}

Status Console::open() {
  State& s = *state_;
  if (s.open) return {};
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    return Error{ENOTTY, "The screen needs a terminal: standard input and output are not one."};
  }
  if (::tcgetattr(STDIN_FILENO, &shared.saved) != 0) {
    return Error{errno, std::string("The terminal's modes cannot be read: ") + std::strerror(errno)};
  }
  if (shared.wakeRead < 0) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
      return Error{errno, std::string("The console cannot start: ") + std::strerror(errno)};
    }
    shared.wakeRead = pipeEnds[0];
    shared.wakeWrite = pipeEnds[1];
  }
  s.codes = TerminalCodes::load(STDOUT_FILENO);
  s.decoder = KeyDecoder(s.codes.keys);
  // The keyboard modes belong to the alternate screen, so they go before it is left.
  const std::string restore = s.codes.resetColours + std::string(kKeyModesOff) +
                              std::string(kDefaultCursorShape) + s.codes.showCursor + s.codes.leaveScreen +
                              std::string(kRestoreTitle);
  shared.restoreLength = std::min(restore.size(), sizeof shared.restore);
  std::memcpy(shared.restore, restore.data(), shared.restoreLength);
  installSignalHandlers();
  const termios raw = rawMode(shared.saved);
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
    return Error{errno, std::string("The terminal cannot be switched to raw mode: ") + std::strerror(errno)};
  }
  shared.active = 1;
  s.open = true;
  s.hungUp = false;
  s.send(std::string(kSaveTitle) + s.codes.enterScreen + std::string(kKeyModesOn) + s.codes.hideCursor);
  s.updateSize();
  s.askToGrow();
  s.cursorShown.clear();
  s.titleShown.clear();
  return {};
}

void Console::close() {
  if (!state_->open) return;
  state_->open = false;
  restoreTerminalNow();
}

bool Console::isOpen() const {
  return state_->open;
}

int Console::rows() const {
  return state_->rows;
}
int Console::largestRows() const {
  return state_->terminalRows;
}

void Console::setRows(int rows) {
  State& s = *state_;
  rows = std::clamp(rows, 1, kLargestRows);
  if (rows == s.rows) return;
  s.cells.resize(static_cast<std::size_t>(rows * kColumns));
  s.shown.resize(s.cells.size());
  s.rows = rows;
  s.cursorRow = std::min(s.cursorRow, rows);
  s.repaintAll = true;
  if (s.open) s.askToGrow();
}

Cell Console::cell(int row, int column) const {
  return state_->inside(row, column) ? state_->cells[state_->index(row, column)] : Cell{};
}

void Console::put(int row, int column, Cell cell) {
  if (state_->inside(row, column)) state_->cells[state_->index(row, column)] = cell;
}

void Console::write(int row, int column, std::string_view cp437, std::uint8_t attribute) {
  if (row < 1 || column < 1 || column > kColumns) return;
  for (const char c : cp437) {
    if (row > state_->rows) return;
    put(row, column, {static_cast<std::uint8_t>(c), attribute});
    if (++column > kColumns) column = 1, ++row;
  }
}

void Console::fillAttribute(int top, int left, int bottom, int right, std::uint8_t attribute) {
  for (int row = std::max(top, 1); row <= std::min(bottom, state_->rows); ++row) {
    for (int column = std::max(left, 1); column <= std::min(right, kColumns); ++column) {
      state_->cells[state_->index(row, column)].attribute = attribute;
    }
  }
}

std::vector<Cell> Console::save(int top, int left, int bottom, int right) const {
  std::vector<Cell> saved;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) saved.push_back(cell(row, column));
  }
  return saved;
}

void Console::restore(int top, int left, int bottom, int right, const std::vector<Cell>& cells) {
  std::size_t at = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right && at < cells.size(); ++column) put(row, column, cells[at++]);
  }
}

void Console::setAttribute(std::uint8_t attribute) {
  state_->attribute = attribute;
}
std::uint8_t Console::attribute() const {
  return state_->attribute;
}

void Console::print(std::string_view cp437) {
  State& s = *state_;
  for (const char c : cp437) {
    put(s.cursorRow, s.cursorColumn, {static_cast<std::uint8_t>(c), s.attribute});
    if (s.cursorColumn < kColumns) {
      ++s.cursorColumn;
    } else if (s.cursorRow < s.rows) {
      s.cursorColumn = 1;
      ++s.cursorRow;
    }
  }
}

void Console::setCursor(int row, int column) {
  state_->cursorRow = std::clamp(row, 1, state_->rows);
  state_->cursorColumn = std::clamp(column, 1, kColumns);
}

int Console::cursorRow() const {
  return state_->cursorRow;
}
int Console::cursorColumn() const {
  return state_->cursorColumn;
}

void Console::setCursorShape(bool big, bool visible) {
  state_->cursorBig = big;
  state_->cursorVisible = visible;
}

void Console::setTitle(std::string_view cp437) {
  state_->title = cp437;
}
void Console::beep() {
  state_->beepPending = true;
}

void Console::sendControl(std::string_view bytes) {
  if (state_->open) state_->send(bytes);
}

void Console::refresh() {
  State& s = *state_;
  if (!s.open || s.hungUp) return;
  s.lastRefresh = Clock::now();
  if (s.tooSmall()) {
    if (!s.noticeShown) s.paintNotice();
    return;
  }
  if (s.noticeShown) {
    s.noticeShown = false;
    s.repaintAll = true;
  }
  s.paintChanges();
}

std::optional<KeyEvent> Console::readKey(std::optional<milliseconds> timeout) {
  State& s = *state_;
  // A poll inside a working loop asks the terminal and redraws only as often as keyWaiting does.
  const bool poll = timeout && *timeout <= milliseconds::zero();
  if (poll && s.keys.empty() && s.open && !s.hungUp && !keyWaiting()) return std::nullopt;
  const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
  for (;;) {
    if (!s.keys.empty()) {
      s.lastKey = s.keys.front();
      s.keys.pop_front();
      return s.lastKey;
    }
    if (s.hungUp || !s.open) return hangUpEvent();
    // A look without waiting comes from a program at work: its screen catches up now and then,
    // not at every look.
    const bool look = timeout && *timeout <= milliseconds(0);
    if (!look || Clock::now() - s.lastRefresh >= kRefreshInterval) refresh();
    const auto now = Clock::now();
    if (now >= deadline) return std::nullopt;
    int wait = timeout ? static_cast<int>(std::chrono::ceil<milliseconds>(deadline - now).count()) : -1;
    if (s.decoder.waiting()) wait = wait < 0 ? static_cast<int>(kSequenceWait.count()) : std::min(wait, 50);
    if (!s.waitForInput(wait) && s.decoder.waiting()) {
      s.decoder.flush();
      s.takeDecodedKeys();
    }
  }
}

bool Console::keyWaiting() {
  State& s = *state_;
  if (!s.keys.empty()) return true;
  if (!s.open || s.hungUp) return false;
  const auto now = Clock::now();
  if (now - s.lastRefresh >= kRefreshInterval) refresh();
  if (now - s.lastPoll < kPollInterval) return false;
  s.lastPoll = now;
  while (s.waitForInput(0) && !s.hungUp) {
  }
  if (s.decoder.waiting() && now - s.lastInput >= kSequenceWait) {
    s.decoder.flush();
    s.takeDecodedKeys();
  }
  return !s.keys.empty();
}

void Console::drainKeys() {
  State& s = *state_;
  if (s.open) {
    while (s.waitForInput(0) && !s.hungUp) {
    }
  }
  s.decoder.flush();
  while (s.decoder.next()) {
  }
  s.keys.clear();
}

std::optional<KeyEvent> Console::lastKey() const {
  return state_->lastKey;
}

void Console::onInterrupt(std::function<void()> handler) {
  state_->interruptHandler = std::move(handler);
}
void Console::onHangUp(std::function<void()> handler) {
  state_->hangUpHandler = std::move(handler);
}

void Console::onResize(std::function<bool()> handler) {
  state_->resizeHandler = std::move(handler);
}

}  // namespace tolbrix::platform
