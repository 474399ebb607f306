// Choosing another genealogy from the main menu when the one chosen cannot be opened for writing
// or cannot be opened at all: it opens read-only, or the user is told why and the genealogy that
// was open stays open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

Journey::Start startWith(std::vector<std::string> arguments) {
  return {installedCommand(TOLBRIX_PROGRAMS_FROM_BIN, TOLBRIX_SHIPPED_FROM_BIN),
          std::move(arguments),
          {},
          25,
          80};
}

Journey::Start startIn(const fs::path& folder) {
  return startWith({"/PATH=" + folder.string(), "/NOL"});
}

// An English installation, laid out by a first start that is left at the language choice.
fs::path englishFolder(Journey& first) {
  EXPECT_TRUE(first.waitFor("Nederlands"));
  first.press("Esc");
  EXPECT_TRUE(first.waitForExit());
  return first.home() / "TOLBRIX" / "GB";
}

void addToCatalogue(const fs::path& folder, const std::string& entry) {
  std::ofstream catalogue(folder / "TOLBRIX.CAT", std::ios::binary | std::ios::app);
  catalogue << entry << "\r\n";
}

// Opens the second entry of the genealogy catalogue from the main menu, with EXAMPLE open.
void chooseSecondGenealogy(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("Genealogies"));
  journey.press("Down");
  journey.press("Enter");
}

void leave(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("l");
  ASSERT_TRUE(journey.waitForExit());
}

TEST(GenealogyChoiceJourney, AGenealogyWhoseFilesAreReadOnlyOpensReadOnlyAndStaysAsItWas) {
  Journey first(startWith({"/NOL"}));
  const fs::path folder = englishFolder(first);
  const fs::path data = folder / "DATA";
  for (const auto& entry : fs::directory_iterator(data)) {
    const fs::path copy = data / ("COPY" + entry.path().extension().string());
    fs::copy_file(entry.path(), copy);
    fs::permissions(copy, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  addToCatalogue(folder, "DATA\\COPY,A copy that may only be read");
  std::map<fs::path, std::string> before;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().stem() == "COPY") before[entry.path()] = bytesOf(entry.path());

  Journey journey(startIn(folder));
  chooseSecondGenealogy(journey);
  ASSERT_TRUE(journey.waitFor("data\\COPY"));
  EXPECT_TRUE(journey.waitFor("read only"));
  EXPECT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  EXPECT_NE(journey.row(1).find("COPY"), std::string::npos) << journey.screen();
  leave(journey);
  for (const auto& [file, bytes] : before) EXPECT_EQ(bytesOf(file), bytes) << file;
}

TEST(GenealogyChoiceJourney, AGenealogyThatCannotBeMadeIsNamedAndTheOneOpenStaysOpen) {
  Journey first(startWith({"/NOL"}));
  const fs::path folder = englishFolder(first);
  addToCatalogue(folder, "NOFOLDER\\GONE,In a folder that is not there");

  Journey journey(startIn(folder));
  chooseSecondGenealogy(journey);
  ASSERT_TRUE(journey.waitFor("This genealogy does not exist and cannot be made here:"));
  EXPECT_TRUE(journey.waitFor("\\TOLBRIX\\GB\\NOFOLDER\\GONE"));
  EXPECT_TRUE(journey.waitFor("Its folder does not exist, or you may not write in it."));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  EXPECT_TRUE(journey.waitFor("read and write"));
  EXPECT_NE(journey.row(1).find("EXAMPLE"), std::string::npos) << journey.screen();
  EXPECT_FALSE(fs::exists(folder / "NOFOLDER"));
  leave(journey);
}

}  // namespace
}  // namespace tolbrix::testing
