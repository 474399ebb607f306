// The main program's arguments for a hit: the genealogy named in the language folder it lies in,
// whichever language the tool speaks, and the tool's own switches passed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/files/drive_path.h"
#include "search/forms/main_model.h"
#include "search/forms/result_model.h"
#include "search/settings/common.h"
#include "search/settings/profile.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

namespace fs = std::filesystem;

TEST(HitArguments, NameTheGenealogyInItsOwnLanguageFolder) {
  testing::TempFolder folder;
  platform::Drives::instance().set(platform::Drive{'C', folder.path(), false, 0, 0});
  for (const char* file : {"GB/DATA/EXAMPLE.DEF", "NL/DATA/MINE.DEF", "ELSEWHERE/OLD.DEF"}) {
    fs::create_directories((folder.path() / file).parent_path());
    folder.write(file, "");
  }
  const std::string settings = "C:\\TQZOEK.INI";
  const SearchFileEntry file{"X", ".PZ2", "", "X (2)", "ASCII", "TQZOEK\\"};
  ASSERT_TRUE(IniSchrijven(settings, file.settingsSection(), "Extension", ".PZ2"));
  const struct {
    const char* genealogy;
    std::vector<std::string> own;
    std::vector<std::string> expected;
  } cases[] = {
      {"C:\\GB\\DATA\\EXAMPLE", {}, {"/FILE:DATA\\EXAMPLE", "/REC:45,2", "/PATH=GB"}},
      {"DATA\\MINE", {}, {"/FILE:DATA\\MINE", "/REC:45,2", "/PATH=NL"}},
      {"C:\\GB\\DATA\\EXAMPLE", {"/path=GB"}, {"/FILE:DATA\\EXAMPLE", "/REC:45,2", "/PATH=GB"}},
      // The user's own language folder stands: the genealogy is then named whole.
      {"C:\\GB\\DATA\\EXAMPLE", {"/path=NL"}, {"/FILE:C:\\GB\\DATA\\EXAMPLE", "/REC:45,2", "/PATH=NL"}},
      {"C:\\ELSEWHERE\\OLD", {"/ro"}, {"/FILE:C:\\ELSEWHERE\\OLD", "/REC:45,2", "/RO", "/PATH=NL"}},
      {"C:\\GB\\DATA\\GONE", {}, {}},
  };
  for (const auto& [genealogy, own, expected] : cases) {
    ASSERT_TRUE(IniSchrijven(settings, file.settingsSection(), "TOLBRIX file", genealogy));
    const auto arguments = hitArguments(file, {settings, "C:\\", "C:\\NL\\", "NL", own}, "45");
    ASSERT_TRUE(arguments) << genealogy;
    EXPECT_EQ(*arguments, expected) << genealogy;
  }
  platform::Drives::instance().reload();
}

// Two genealogies of one name, one in each language folder, whose search files the main program
// recorded: the Dutch tool opens each hit in the genealogy that wrote its file, although both
// catalogues name a DATA\EXAMPLE.
TEST(HitArguments, NamesakesOpenTheGenealogyThatWroteTheirFile) {
  testing::TempFolder folder;
  platform::Drives::instance().set(platform::Drive{'C', folder.path(), false, 0, 0});
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  const std::string settings = "C:\\TQZOEK.INI";
  for (const auto& [language, file, description] :
       {std::tuple{"GB", "EXAMPLE", "Example (1)"}, std::tuple{"NL", "EXAMPLE~2", "Voorbeeld (1)"}}) {
    fs::create_directories(folder.path() / language / "DATA");
    folder.write(std::string(language) + "/DATA/EXAMPLE.DEF", "");
    folder.write(std::string(language) + "/TOLBRIX.CAT",
                 "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nDATA\\EXAMPLE,Example\r\n");
    folder.write("TQZOEK/" + std::string(file) + ".PZ1", "#TOLBRIX# Number\r\n3\r\n");
    const std::string section = "TQZOEK\\" + std::string(file) + ".PZ1";
    ASSERT_TRUE(IniSchrijven(settings, section, "Description", description));
    ASSERT_TRUE(
        IniSchrijven(settings, section, "TOLBRIX file", "C:\\" + std::string(language) + "\\DATA\\EXAMPLE"));
    ASSERT_TRUE(IniSchrijven(settings, section, "Exported", "1"));
  }
  platform::Registry registry{folder.path() / "registry.ini"};
  const CommonSettings dutch = CommonInit(std::vector<std::string>{"/LANGUAGE=NL"}, registry);
  MainFormModel model(settings, registry);
  model.load(catalogueFolders(dutch));
  std::vector<std::pair<std::string, std::vector<std::string>>> opened;
  for (const ListedFile& listed : model.files()) {
    const HitPlace place{settings, dutch.programDir, dutch.languageDir, dutch.languageCode, {}};
    const auto arguments = hitArguments(listed.file, place, "3");
    opened.emplace_back(listed.file.name, arguments ? *arguments : std::vector<std::string>{});
  }
  fs::current_path(previous);
  platform::Drives::instance().reload();
  using Opened = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(opened, (Opened{{"EXAMPLE", {"/FILE:DATA\\EXAMPLE", "/REC:3,1", "/PATH=GB"}},
                            {"EXAMPLE~2", {"/FILE:DATA\\EXAMPLE", "/REC:3,1", "/PATH=NL"}}}));
}

}  // namespace
}  // namespace tolbrix::search
