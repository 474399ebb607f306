// What the steps of an update or a take-over copied: the files that came over, and those that
// could not be copied.
#pragma once

namespace tolbrix::backup {

struct CopyCount {
  int copied = 0;
  int failed = 0;
  void note(bool done) { ++(done ? copied : failed); }
  CopyCount& operator+=(const CopyCount& other) {
    copied += other.copied;
    failed += other.failed;
    return *this;
  }
};

}  // namespace tolbrix::backup
