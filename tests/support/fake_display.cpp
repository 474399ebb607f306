#include "support/fake_display.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace tolbrix::testing {

namespace {

constexpr int kFirstX11Port = 6000;
constexpr int kFirstNumber = 150, kLastNumber = 999;
constexpr int kTick = 50;  // milliseconds between looks at whether the test has ended
constexpr int kGreetingTicks = 40;

// The first display number whose port is free on the loopback address.
int listenOnFreeNumber(int& number) {
  for (number = kFirstNumber; number <= kLastNumber; ++number) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) break;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(kFirstX11Port + number));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(socket, 8) == 0)
      return socket;
    ::close(socket);
  }
  throw std::runtime_error("no free port for a display of the test's own");
}

bool readable(int socket) {
  pollfd wanted{socket, POLLIN, 0};
  return ::poll(&wanted, 1, kTick) == 1;
}

}  // namespace

std::string FakeDisplay::receiveGreeting(int connection) const {
  for (int ticks = 0; ticks < kGreetingTicks && !stopping_; ++ticks) {
    if (!readable(connection)) continue;
    char bytes[512];
    const ssize_t got = ::recv(connection, bytes, sizeof bytes, 0);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string();
  }
  return {};
}

FakeDisplay::FakeDisplay(Manner manner) : manner_(manner), listener_(listenOnFreeNumber(number_)) {
  server_ = std::thread([this] { serve(); });
}

FakeDisplay::~FakeDisplay() {
  stopping_ = true;
  server_.join();
  ::close(listener_);
}

std::string FakeDisplay::display() const {
  return "127.0.0.1:" + std::to_string(number_);
}

std::string FakeDisplay::greeting() const {
  const std::lock_guard lock(mutex_);
  return greeting_;
}

void FakeDisplay::serve() {
  std::vector<int> held;
  while (!stopping_) {
    if (!readable(listener_)) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    const std::string received = receiveGreeting(connection);
    {
      const std::lock_guard lock(mutex_);
      greeting_ = received;
    }
    switch (manner_) {
      case Manner::Silent:
        held.push_back(connection);
        break;
      case Manner::Answers:
        // The first byte of a setup reply: 1 for success.
        (void)::send(connection, "\1", 1, MSG_NOSIGNAL);
        ::close(connection);
        break;
      case Manner::HangsUp:
        ::close(connection);
        break;
    }
  }
  for (const int connection : held) ::close(connection);
}

}  // namespace tolbrix::testing
