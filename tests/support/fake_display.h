// A display server of the test's own on 127.0.0.1, for the checks that a window can be shown:
// it takes one connection after another and, told anything, behaves as `Manner` says. It
// listens only while the object lives.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace tolbrix::testing {

class FakeDisplay {
 public:
  enum class Manner {
    Silent,   // accepts and never says a word, as a hung or half-gone session does
    Answers,  // says that the connection is set up
    HangsUp,  // closes the connection unanswered, as a forwarding that finds no desktop does
  };

  explicit FakeDisplay(Manner manner);
  ~FakeDisplay();
  FakeDisplay(const FakeDisplay&) = delete;
  FakeDisplay& operator=(const FakeDisplay&) = delete;

  // "127.0.0.1:N", the value of DISPLAY that names this server.
  std::string display() const;
  int number() const { return number_; }
  // The bytes of the last greeting received.
  std::string greeting() const;

 private:
  void serve();
  std::string receiveGreeting(int connection) const;

  Manner manner_;
  int number_ = 0;  // before the listener, which finds it
  int listener_ = -1;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::string greeting_;
  std::thread server_;
};

}  // namespace tolbrix::testing
