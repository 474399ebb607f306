// For a program that watches a child in the user's terminal: the end of a child as something
// an event loop can wait on, the interrupt keys that must reach the child and not end the
// watcher, and whether the program was started from a terminal at all.
#pragma once

namespace tolbrix::platform {

// True when standard input is a terminal.
bool inputIsTerminal();

// Ctrl+C and Ctrl+\ no longer end this process; a program it starts gets them as usual.
void keepRunningOnInterrupt();

// A descriptor that becomes readable whenever a child of this process ends. One per process.
class ChildEndNotice {
 public:
  ChildEndNotice();
  ~ChildEndNotice();
  ChildEndNotice(const ChildEndNotice&) = delete;
  ChildEndNotice& operator=(const ChildEndNotice&) = delete;

  bool ok() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  void drain();  // takes what is waiting, so the descriptor waits again

 private:
  int descriptor_ = -1;
};

}  // namespace tolbrix::platform
