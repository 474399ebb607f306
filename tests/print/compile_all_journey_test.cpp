// Compiling all output programs from the utilities menu, with one faulty source among the
// shipped ones: its fault is shown and the others are compiled after any key; Esc stops there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// The compiled files that the run left, in whichever output-language folder it wrote them.
std::set<std::string> compiledPrograms(const fs::path& output) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(output))
    if (entry.path().extension() == ".BIN") names.insert(entry.path().filename().string());
  return names;
}

void compileAll(Journey& journey) {
  journey.press("u");
  ASSERT_TRUE(journey.waitFor("Printing and output programs"));
  for (int i = 0; i < 3; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Compile all output programs"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Language of the output"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("ERROR : Unknown command PRONT"));
  ASSERT_TRUE(journey.waitFor("BAD.VTX  line : 2:"));
}

TEST(CompileAllJourney, ReportsTheFaultySourceAndGoesOnUnlessLeftWithEsc) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  const fs::path output = journey.home() / "TOLBRIX" / "GB" / "OUTPUT";
  std::ofstream(output / "BAD.VTX", std::ios::binary)
      << "' A program with a typing error.\r\nPRONT Surname\r\nEND\r\n";

  compileAll(journey);
  journey.press("x");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_EQ(compiledPrograms(output),
            (std::set<std::string>{"BIRTHDAY.BIN", "FAMILY.BIN", "LIFE.BIN", "MARRIAGES.BIN", "REMARRIED.BIN",
                                   "WEBSITE.BIN"}));

  for (const auto& entry : fs::recursive_directory_iterator(output))
    if (entry.path().extension() == ".BIN") fs::remove(entry.path());
  compileAll(journey);
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  EXPECT_TRUE(compiledPrograms(output).empty()) << "Esc in the report ends the compiling";

  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
}

}  // namespace
}  // namespace tolbrix::testing
