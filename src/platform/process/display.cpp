#include "platform/process/display.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFirstX11Port = 6000;

class Deadline {
 public:
  Deadline() : end_(Clock::now() + kDisplayAnswerTime) {}
  int millisecondsLeft() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }

 private:
  Clock::time_point end_;
};

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

class SocketGuard {
 public:
  explicit SocketGuard(int socket) : socket_(socket) {}
  ~SocketGuard() {
    if (socket_ >= 0) ::close(socket_);
  }
  SocketGuard(const SocketGuard&) = delete;
  SocketGuard& operator=(const SocketGuard&) = delete;
  int get() const { return socket_; }

 private:
  int socket_;
};

// True when the socket is ready for `events` before the deadline.
bool readyInTime(int socket, short events, const Deadline& deadline) {
  for (;;) {
    pollfd wanted{socket, events, 0};
    const int ready = ::poll(&wanted, 1, deadline.millisecondsLeft());
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool connectInTime(int socket, const sockaddr* address, socklen_t length, const Deadline& deadline) {
  if (::connect(socket, address, length) == 0) return true;
  if (errno != EINPROGRESS) return false;
  int failure = 0;
  socklen_t size = sizeof failure;
  return readyInTime(socket, POLLOUT, deadline) &&
         ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0;
}

bool sendInTime(int socket, std::string_view bytes, const Deadline& deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && errno == EAGAIN) {
      if (!readyInTime(socket, POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// A server answers when, told the first words of its protocol, it says something back in time;
// one that closes the connection unanswered has refused it.
bool answersInTime(const sockaddr* address, socklen_t length, std::string_view greeting,
                   const Deadline& deadline) {
  const SocketGuard socket(::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (socket.get() < 0 || !connectInTime(socket.get(), address, length, deadline) ||
      !sendInTime(socket.get(), greeting, deadline))
    return false;
  char reply = 0;
  while (readyInTime(socket.get(), POLLIN, deadline)) {
    const ssize_t got = ::recv(socket.get(), &reply, 1, 0);
    if (got == 1) return true;
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) return false;
  }
  return false;
}

// A local socket, by path, or in the abstract namespace when `path` starts with a zero byte.
bool localSocketAnswers(std::string_view path, std::string_view greeting, const Deadline& deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
  return answersInTime(reinterpret_cast<const sockaddr*>(&address), length, greeting, deadline);
}

// The X server's door is guarded by the cookie that the session wrote to the authority file; a
// server reached through a remote session rejects a greeting without it, and says so on the
// other side, so the greeting carries it as the toolkit's own would.
namespace xauth {

constexpr std::uint16_t kInternet = 0, kInternet6 = 6, kLocal = 256, kWild = 65535;
constexpr std::string_view kCookieName = "MIT-MAGIC-COOKIE-1";
constexpr std::size_t kLargestFile = 1 << 20;

struct Address {
  std::uint16_t family = kLocal;
  std::string bytes;
};

struct Entry {
  std::uint16_t family = 0;
  std::string address, number, name, data;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  bool atEnd() const { return rest_.empty(); }
  std::optional<std::uint16_t> number() {
    if (rest_.size() < 2) return std::nullopt;
    const auto value = static_cast<std::uint16_t>(static_cast<unsigned char>(rest_[0]) << 8 |
                                                  static_cast<unsigned char>(rest_[1]));
    rest_.remove_prefix(2);
    return value;
  }
  std::optional<std::string> counted() {
    const auto size = number();
    if (!size || rest_.size() < *size) return std::nullopt;
    std::string text(rest_.substr(0, *size));
    rest_.remove_prefix(*size);
    return text;
  }

 private:
  std::string_view rest_;
};

// The authority file: records of a family and four counted strings, big-endian.
std::vector<Entry> entries() {
  std::string path = variable("XAUTHORITY");
  if (path.empty() && !variable("HOME").empty()) path = variable("HOME") + "/.Xauthority";
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes(kLargestFile, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  Reader reader(bytes);
  std::vector<Entry> found;
  while (!reader.atEnd()) {
    const auto family = reader.number();
    auto address = reader.counted(), number = reader.counted(), name = reader.counted(),
         data = reader.counted();
    if (!family || !address || !number || !name || !data) break;
    found.push_back({*family, std::move(*address), std::move(*number), std::move(*name), std::move(*data)});
  }
  return found;
}

Address localAddress() {
  std::array<char, 256> host{};
  if (::gethostname(host.data(), host.size() - 1) != 0) return {};
  return {kLocal, host.data()};
}

// The loopback addresses are this machine, which the authority file names by its host name.
Address addressOf(const sockaddr* peer) {
  if (peer->sa_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in*>(peer)->sin_addr;
    if (ntohl(in.s_addr) >> 24 == 127) return localAddress();
    return {kInternet, std::string(reinterpret_cast<const char*>(&in), 4)};
  }
  if (peer->sa_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6*>(peer)->sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&in6)) return localAddress();
    const auto* bytes = reinterpret_cast<const char*>(&in6);
    if (IN6_IS_ADDR_V4MAPPED(&in6)) {
      if (static_cast<unsigned char>(bytes[12]) == 127) return localAddress();
      return {kInternet, std::string(bytes + 12, 4)};
    }
    return {kInternet6, std::string(bytes, 16)};
  }
  return localAddress();
}

std::optional<std::string> cookieFor(const Address& address, const std::string& displayNumber) {
  for (const Entry& entry : entries()) {
    const bool place =
        entry.family == kWild || (entry.family == address.family && entry.address == address.bytes);
    const bool number = entry.number.empty() || entry.number == displayNumber;
    if (place && number && entry.name == kCookieName) return entry.data;
  }
  return std::nullopt;
}

void appendPadded(std::string& bytes, std::string_view text) {
  bytes += text;
  bytes.append((4 - text.size() % 4) % 4, '\0');
}

void appendNumber(std::string& bytes, std::size_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8 & 0xFF);
}

// The connection setup request, little-endian, for protocol 11.0.
std::string greeting(const Address& address, const std::string& displayNumber) {
  const std::optional<std::string> cookie = cookieFor(address, displayNumber);
  const std::string_view name = cookie ? kCookieName : std::string_view();
  std::string bytes{'l', '\0'};
  appendNumber(bytes, 11);
  appendNumber(bytes, 0);
  appendNumber(bytes, name.size());
  appendNumber(bytes, cookie ? cookie->size() : 0);
  appendNumber(bytes, 0);
  appendPadded(bytes, name);
  appendPadded(bytes, cookie ? *cookie : std::string());
  return bytes;
}

}  // namespace xauth

// A server on another host, such as the X display that a remote session forwards.
bool networkServerAnswers(const std::string& host, const std::string& number, const Deadline& deadline) {
  addrinfo wanted{};
  wanted.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(kFirstX11Port + std::stoi(number));
  if (::getaddrinfo(host.c_str(), port.c_str(), &wanted, &found) != 0) return false;
  bool answered = false;
  for (const addrinfo* at = found; at != nullptr && !answered; at = at->ai_next) {
    const std::string hello = xauth::greeting(xauth::addressOf(at->ai_addr), number);
    answered = answersInTime(at->ai_addr, at->ai_addrlen, hello, deadline);
  }
  ::freeaddrinfo(found);
  return answered;
}

// DISPLAY is "[host]:number[.screen]"; no host, or "unix", is the local server's socket.
bool x11Answers(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (display.empty() || colon == std::string::npos) return false;
  const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
  const bool numbered =
      !number.empty() && number.size() <= 5 && number.find_first_not_of("0123456789") == std::string::npos;
  const Deadline deadline;
  const std::string local = xauth::greeting(xauth::localAddress(), numbered ? number : std::string());
  if (display.front() == '/') return localSocketAnswers(display.substr(0, colon), local, deadline);
  if (!numbered) return false;
  const std::string host = display.substr(0, colon);
  if (host.empty() || host == "unix") {
    const std::string socket = "/tmp/.X11-unix/X" + number;
    return localSocketAnswers(socket, local, deadline) ||
           localSocketAnswers(std::string(1, '\0') + socket, local, deadline);
  }
  return networkServerAnswers(host, number, deadline);
}

// The display's sync request (object 1, opcode 0, twelve bytes, new callback 2), in the
// machine's own byte order, which the compositor answers with the callback's done event.
std::string waylandGreeting() {
  const std::uint32_t words[] = {1, 12u << 16, 2};
  return {reinterpret_cast<const char*>(words), sizeof words};
}

// WAYLAND_DISPLAY is a socket's path, or its name in the user's runtime folder.
bool waylandAnswers(const std::string& display) {
  if (display.empty()) return false;
  const Deadline deadline;
  if (display.front() == '/') return localSocketAnswers(display, waylandGreeting(), deadline);
  const std::string runtime = variable("XDG_RUNTIME_DIR");
  return !runtime.empty() && localSocketAnswers(runtime + "/" + display, waylandGreeting(), deadline);
}

bool hasWaylandBackEnd(const std::optional<std::filesystem::path>& backEnds) {
  if (!backEnds) return true;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(*backEnds, failed)) {
    if (entry.path().filename().string().find("wayland") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

Display reachableDisplay(const std::optional<std::filesystem::path>& toolkitBackEnds) {
  if (x11Answers(variable("DISPLAY"))) return Display::X11;
  if (waylandAnswers(variable("WAYLAND_DISPLAY")) && hasWaylandBackEnd(toolkitBackEnds))
    return Display::Wayland;
  return Display::None;
}

}  // namespace tolbrix::platform
