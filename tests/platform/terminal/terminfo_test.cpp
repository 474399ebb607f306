// The terminal's description read as the console reads it at each opening.
#include "platform/terminal/terminfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace tolbrix::platform {
namespace {

// Under the leak checker a reading that kept the one before would be reported at the end.
TEST(TerminalCodes, ReadAgainGivesTheSameKeysAndKeepNoOldCopy) {
  ::setenv("TERM", "xterm-256color", 1);
  const TerminalCodes first = TerminalCodes::load(STDOUT_FILENO);
  for (int opening = 0; opening < 3; ++opening) {
    const TerminalCodes again = TerminalCodes::load(STDOUT_FILENO);
    EXPECT_EQ(again.keys.size(), first.keys.size());
    EXPECT_EQ(again.moveTo(3, 4), first.moveTo(3, 4));
  }
  EXPECT_FALSE(first.keys.empty());
}

}  // namespace
}  // namespace tolbrix::platform
