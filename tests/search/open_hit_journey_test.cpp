// A hit opened from the search tool: the arguments it gives the main program bring that person
// up in the main program's record list.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/drive_path.h"
#include "search/forms/main_model.h"
#include "search/forms/result_model.h"
#include "search/settings/common.h"
#include "search/settings/profile.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

namespace fs = std::filesystem;

// The arguments of a hit on record 12 of the example family's persons, as the result form
// makes them in an installation whose search files an English start described. The tool speaks
// Dutch now, and the Dutch folder holds a namesake of another family.
std::vector<std::string> hitOnLuise() {
  testing::TempFolder folder;
  platform::Drives::instance().set(platform::Drive{'C', folder.path(), false, 0, 0});
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  for (const char* language : {"GB", "NL"}) {
    fs::create_directories(folder.path() / language / "DATA");
    folder.write(std::string(language) + "/DATA/EXAMPLE.DEF", "");
  }
  folder.write("GB/TOLBRIX.CAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nDATA\\EXAMPLE,Example\r\n");
  folder.write("NL/TOLBRIX.CAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nDATA\\EXAMPLE,Andere familie\r\n");
  folder.write("TQZOEK/EXAMPLE.PZ1", "#TOLBRIX# Number\r\n12\r\n");
  const std::string settings = "C:\\TQZOEK.INI";
  EXPECT_TRUE(IniSchrijven(settings, "TQZOEK\\EXAMPLE.PZ1", "Description", "Example (1)"));
  EXPECT_TRUE(IniSchrijven(settings, "TQZOEK\\EXAMPLE.PZ1", "TOLBRIX file", "DATA\\EXAMPLE"));
  platform::Registry registry{folder.path() / "registry.ini"};
  const CommonSettings dutch = CommonInit(std::vector<std::string>{"/LANGUAGE=NL"}, registry);
  MainFormModel model(settings, registry);
  model.load(catalogueFolders(dutch));
  std::vector<std::string> arguments;
  if (model.files().size() == 1) {
    const HitPlace place{settings, dutch.programDir, dutch.languageDir, dutch.languageCode, {}};
    if (const auto made = hitArguments(model.files().front().file, place, "12")) arguments = *made;
  }
  fs::current_path(previous);
  platform::Drives::instance().reload();
  return arguments;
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
