#include "base/io/process_services.h"

#include <gtest/gtest.h>

#include "platform/process/command_line.h"

namespace tolbrix::base {
namespace {

TEST(CommandLineArgs, IsTheLineWithoutTheProgramsName) {
  const struct {
    std::vector<const char*> argv;
    const char* line;
  } cases[] = {
      {{"TOLBRIX-32.EXE"}, ""},
      {{"TOLBRIX-32.EXE", "/NOL", "/PATH=C:\\TOLBRIX\\GB"}, "/NOL /PATH=C:\\TOLBRIX\\GB"},
      {{"TQWINPRN.EXE", "/FILE=C:\\My Trees\\A.DEF", "/REC=4"}, "\"/FILE=C:\\My Trees\\A.DEF\" /REC=4"},
  };
  for (const auto& [argv, line] : cases) {
    platform::setCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(CommandLineArgs(), line);
  }
}

}  // namespace
}  // namespace tolbrix::base
