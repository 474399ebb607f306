// A hit opened from the search tool: the arguments it gives the main program bring that person
// up in the main program's record list.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/drive_path.h"
#include "search/forms/result_model.h"
#include "search/settings/profile.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

namespace fs = std::filesystem;

// The arguments of a hit on record 12 of the example family's persons, as the result form
// makes them in an installation whose search files name the genealogy.
std::vector<std::string> hitOnLuise() {
  testing::TempFolder folder;
  platform::Drives::instance().set(platform::Drive{'C', folder.path(), false, 0, 0});
  fs::create_directories(folder.path() / "GB" / "DATA");
  folder.write("GB/DATA/EXAMPLE.DEF", "");
  const std::string settings = "C:\\TQZOEK.INI";
  const SearchFileEntry file{"EXAMPLE", ".PZ1", "DATA\\EXAMPLE", "Example (1)", "ASCII", "TQZOEK\\"};
  EXPECT_TRUE(IniSchrijven(settings, file.settingsSection(), "TOLBRIX file", "data\\example"));
  EXPECT_TRUE(IniSchrijven(settings, file.settingsSection(), "Extension", ".PZ1"));
  const auto arguments = hitArguments(file, {settings, "C:\\GB\\", "GB", {}}, "12");
  platform::Drives::instance().reload();
  return arguments ? *arguments : std::vector<std::string>{};
}

TEST(OpenHitJourney, TheMainProgramShowsTheHitsPerson) {
  const std::vector<std::string> arguments = hitOnLuise();
  ASSERT_EQ(arguments, (std::vector<std::string>{"/FILE:DATA\\EXAMPLE", "/REC:12,1", "/PATH=GB"}));
  testing::Journey journey({testing::installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN),
                            arguments,
                            {},
                            25,
                            80});
  ASSERT_TRUE(journey.waitFor("All Persons"));
  // The list opens with its bar on the person of the hit.
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        for (int row = 5; row < 23; ++row) {
          if (journey.row(row).find("WEI\u00df, Luise") == std::string::npos) continue;
          return journey.cell(row, 10).background != journey.cell(row + 1, 10).background;
        }
        return false;
      },
      "the bar on Luise"))
      << journey.screen();
}

}  // namespace
}  // namespace tolbrix::search
