#include "platform/terminal/clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/terminal/code_page.h"
#include "platform/terminal/console.h"

extern char** environ;

namespace tolbrix::platform {

namespace {

struct Tool {
  const char* display;  // the variable that tells a desktop is there
  std::vector<const char*> read, write;
};

const Tool kTools[] = {
    {"WAYLAND_DISPLAY", {"wl-paste", "--no-newline", nullptr}, {"wl-copy", nullptr}},
    {"DISPLAY",
     {"xclip", "-selection", "clipboard", "-o", nullptr},
     {"xclip", "-selection", "clipboard", nullptr}},
};

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::filesystem::path folder(std::string(rest.substr(0, colon)));
    if (::access((folder / program).c_str(), X_OK) == 0) return true;
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  return false;
}

const Tool* desktopTool() {
  for (const Tool& tool : kTools) {
    const char* display = std::getenv(tool.display);
    if (display != nullptr && *display != '\0' && onPath(tool.read[0])) return &tool;
  }
  return nullptr;
}

// Runs the tool with the text on its input and gives its output; nullopt when it failed.
std::optional<std::string> run(const std::vector<const char*>& argv, std::string_view input) {
  int toChild[2], fromChild[2];
  if (::pipe2(toChild, O_CLOEXEC) != 0) return std::nullopt;
  if (::pipe2(fromChild, O_CLOEXEC) != 0) {
    ::close(toChild[0]), ::close(toChild[1]);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int failed =
      ::posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  std::string output;
  if (failed == 0) {
    for (std::size_t sent = 0; sent < input.size();) {
      const ssize_t n = ::write(toChild[1], input.data() + sent, input.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(toChild[1]);
    toChild[1] = -1;
    char buffer[4096];
    pollfd fd{fromChild[0], POLLIN, 0};
    // wl-copy and xclip stay behind to serve the selection; they close their output first
    while (::poll(&fd, 1, 2000) > 0) {
      const ssize_t n = ::read(fromChild[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  if (toChild[1] >= 0) ::close(toChild[1]);
  ::close(fromChild[0]);
  if (failed != 0) return std::nullopt;
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

std::string& ownClipboard() {
  static std::string text;
  return text;
}

std::string toLineFeeds(std::string_view crlf) {
  std::string out;
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') continue;
    out += crlf[i] == '\r' ? '\n' : crlf[i];
  }
  return out;
}

std::string toCrLf(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return out;
}

}  // namespace

std::string clipboardText() {
  if (const Tool* tool = desktopTool()) {
    if (auto text = run(tool->read, {})) return toCrLf(utf8ToCp437(*text));
  }
  return ownClipboard();
}

void setClipboardText(std::string_view cp437) {
  ownClipboard() = cp437;
  const std::string utf8 = cp437ToUtf8(toLineFeeds(cp437), LineEnds::Keep);
  if (const Tool* tool = desktopTool()) {
    if (run(tool->write, utf8)) return;
  }
  Console::instance().sendControl("\x1b]52;c;" + base64(utf8) + "\x07");
}

}  // namespace tolbrix::platform
