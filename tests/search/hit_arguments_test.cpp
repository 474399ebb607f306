// The main program's arguments for a hit: the genealogy named in the language folder it lies in,
// whichever language the tool speaks, and the tool's own switches passed on.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/drive_path.h"
#include "search/forms/result_model.h"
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

}  // namespace
}  // namespace tolbrix::search
