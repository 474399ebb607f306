#include "base/io/service_routines.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drive_fixture.h"

namespace tolbrix::base {
namespace {

TEST(ServiceRoutines, MakesATextFitForAFileName) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {{"C:12:30", "C:12_30"},    {"a/b", "a_b"},           {"C:\\BACKUP\\X", "C:\\BACKUP\\X"},
               {"w*h?\"<>|", "w_h_____"}, {"no colon", "no colon"}, {"", ""}};
  for (const auto& [text, name] : cases) EXPECT_EQ(GeldigeBestandsnaam(text), name) << text;
}

using Folders = DriveT;

TEST_F(Folders, MakesAFolderQuietly) {
  EXPECT_TRUE(MKDIRstil("T:\\NEW"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "NEW"));
  EXPECT_FALSE(MKDIRstil("T:\\NEW"));           // exists already
  EXPECT_FALSE(MKDIRstil("T:\\NONE\\DEEPER"));  // no parent
}

TEST_F(Folders, LeavesTheRestartRequest) {
  RestartMarkeren();
  EXPECT_EQ(folder.read("RESTART.TQ"), "RESTART\r\n");
}

}  // namespace
}  // namespace tolbrix::base
