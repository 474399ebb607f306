#include "platform/process/child_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace tolbrix::platform {
namespace {

int childEndWriter = -1;

extern "C" void onChildEnd(int) {
  const char byte = 0;
  [[maybe_unused]] const auto written = ::write(childEndWriter, &byte, 1);
}

// A handler, not SIG_IGN: a handler is reset by exec, so the programs we start keep theirs.
extern "C" void onInterrupt(int) {}

}  // namespace

bool inputIsTerminal() {
  return ::isatty(STDIN_FILENO) == 1;
}

void keepRunningOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGQUIT, &action, nullptr);
}

ChildEndNotice::ChildEndNotice() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  descriptor_ = ends[0];
  childEndWriter = ends[1];
  struct sigaction action {};
  action.sa_handler = onChildEnd;
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigemptyset(&action.sa_mask);
  sigaction(SIGCHLD, &action, nullptr);
}

ChildEndNotice::~ChildEndNotice() {
  if (descriptor_ < 0) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigaction(SIGCHLD, &action, nullptr);
  ::close(descriptor_);
  ::close(childEndWriter);
  childEndWriter = -1;
}

void ChildEndNotice::drain() {
  char bytes[64];
  while (::read(descriptor_, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace tolbrix::platform
