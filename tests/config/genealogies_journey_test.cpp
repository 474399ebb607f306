// The configuration's genealogies from the main menu of a fresh installation: the example family
// renamed with all its files and opened under its new name, or put right at the next start when
// a kill broke the rename off; a spare copy that is read-only is left whole, and deleted once it
// can be.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

class GenealogiesJourney : public ::testing::Test {
 protected:
  Journey start() {
    return Journey({installedCommand(), {"/PATH=GB"}, {"TOLBRIX_HOME=" + home.path().string()}});
  }
  fs::path data() const { return home / "TOLBRIX" / "GB" / "DATA"; }
  std::vector<std::string> filesOf(const std::string& stem) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data()))
      if (entry.path().stem() == stem) names.push_back(entry.path().extension().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void openConfiguration(Journey& journey) {
    ASSERT_TRUE(journey.waitFor("Access"));
    journey.press("f");
    ASSERT_TRUE(journey.waitFor("Rename a genealogy"));
  }
  void leaveConfiguration(Journey& journey) {
    journey.press("Esc");
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  void answerYes(Journey& journey) {
    journey.press("y");
    journey.press("Enter");
  }

  TempFolder home;
};

TEST_F(GenealogiesJourney, RenamesTheOpenGenealogyWithAllItsFiles) {
  const std::vector<std::string> before = [&] {
    Journey journey = start();
    EXPECT_TRUE(leaveDecliningBackup(journey));
    return filesOf("EXAMPLE");
  }();
  ASSERT_GE(before.size(), 5u);
  Journey journey = start();
  openConfiguration(journey);
  journey.press("r");
  ASSERT_TRUE(journey.waitFor("EXAMPLE"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("New name:"));
  journey.press("Ctrl+End");
  journey.type("OAK");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Rename all its files"));
  answerYes(journey);
  ASSERT_TRUE(journey.waitFor("Rename a genealogy"));
  leaveConfiguration(journey);
  EXPECT_EQ(filesOf("OAK"), before);
  EXPECT_TRUE(filesOf("EXAMPLE").empty());
  const std::string catalogue = home.read("TOLBRIX/GB/TOLBRIX.CAT");
  EXPECT_NE(catalogue.find("DATA\\OAK,Example genealogy"), std::string::npos) << catalogue;
  EXPECT_EQ(catalogue.find("EXAMPLE,"), std::string::npos) << catalogue;

  Journey again = start();
  ASSERT_TRUE(again.waitFor("Access"));
  EXPECT_NE(again.screen().find("OAK"), std::string::npos) << again.screen();
  EXPECT_NE(again.screen().find("59 persons"), std::string::npos) << again.screen();
  EXPECT_TRUE(leaveDecliningBackup(again));
}

// What a rename killed part of the way leaves: its mark, some files under each name, and the
// catalogue with the old name or, once it was saved, the new. The next start undoes the first
// and finishes the second, says which and how many files it renamed, and the genealogy opens
// whole under the name that the catalogue gives.
TEST_F(GenealogiesJourney, ARenameBrokenOffIsUndoneOrFinishedAtTheNextStart) {
  const std::vector<std::string> files = [&] {
    Journey journey = start();
    EXPECT_TRUE(leaveDecliningBackup(journey));
    return filesOf("EXAMPLE");
  }();
  ASSERT_GE(files.size(), 5u);
  const std::string catalogue = home.read("TOLBRIX/GB/TOLBRIX.CAT");
  const std::string renamedCatalogue = [&] {
    std::string text = catalogue;
    const auto at = text.find("DATA\\EXAMPLE,");
    text.replace(at, 12, "DATA\\EXRENAME");
    return text;
  }();
  const struct {
    std::size_t filesMovedBeforeTheKill;
    bool catalogueSaved;
    const char* said;
    std::size_t filesMovedAtTheStart;
  } cases[] = {{1, false, "the renaming is undone", 1},
               {3, false, "the renaming is undone", 3},
               {files.size(), false, "the renaming is undone", files.size()},
               {files.size(), true, "the renaming is finished", 0}};
  for (const auto& c : cases) {
    std::string mark =
        "[TOLBRIX unfinished rename]\r\nC:\\TOLBRIX\\GB\\DATA\\EXAMPLE\r\n"
        "C:\\TOLBRIX\\GB\\DATA\\EXRENAME\r\nDATA\\EXRENAME\r\n";
    for (const auto& extension : files) mark += extension + "\r\n";
    home.write("TOLBRIX/GB/RENAMING.MRK", mark);
    for (std::size_t i = 0; i < c.filesMovedBeforeTheKill; ++i)
      fs::rename(data() / ("EXAMPLE" + files[i]), data() / ("EXRENAME" + files[i]));
    home.write("TOLBRIX/GB/TOLBRIX.CAT", c.catalogueSaved ? renamedCatalogue : catalogue);
    const std::string kept = c.catalogueSaved ? "EXRENAME" : "EXAMPLE";

    Journey journey = start();
    ASSERT_TRUE(journey.waitFor("The renaming of a genealogy was broken off:")) << journey.screen();
    EXPECT_NE(journey.screen().find(c.said), std::string::npos) << journey.screen();
    EXPECT_NE(journey.screen().find("Files renamed at this start: " + std::to_string(c.filesMovedAtTheStart)),
              std::string::npos)
        << journey.screen();
    EXPECT_EQ(filesOf(kept), files) << c.filesMovedBeforeTheKill;
    EXPECT_TRUE(filesOf(c.catalogueSaved ? "EXAMPLE" : "EXRENAME").empty()) << c.filesMovedBeforeTheKill;
    EXPECT_FALSE(fs::exists(home / "TOLBRIX" / "GB" / "RENAMING.MRK"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Access"));
    EXPECT_NE(journey.screen().find(kept), std::string::npos) << journey.screen();
    EXPECT_NE(journey.screen().find("59 persons"), std::string::npos) << journey.screen();
    ASSERT_TRUE(leaveDecliningBackup(journey));
    for (const auto& extension : filesOf("EXRENAME"))
      fs::rename(data() / ("EXRENAME" + extension), data() / ("EXAMPLE" + extension));
  }
}

TEST_F(GenealogiesJourney, DeletesNothingOfAGenealogyInUseAndAllOfItOtherwise) {
  {
    Journey journey = start();
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  for (const auto& extension : filesOf("EXAMPLE"))
    fs::copy_file(data() / ("EXAMPLE" + extension), data() / ("SPARE" + extension));
  home.write("TOLBRIX/GB/TOLBRIX.CAT", home.read("TOLBRIX/GB/TOLBRIX.CAT") + "DATA\\SPARE,Spare copy\r\n");
  fs::permissions(data() / "SPARE.PER", fs::perms::owner_write, fs::perm_options::remove);
  const std::size_t spareFiles = filesOf("SPARE").size();

  Journey journey = start();
  openConfiguration(journey);
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Spare copy"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Nothing has been deleted"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Rename a genealogy"));
  EXPECT_EQ(filesOf("SPARE").size(), spareFiles);
  EXPECT_NE(home.read("TOLBRIX/GB/TOLBRIX.CAT").find("DATA\\SPARE"), std::string::npos);

  fs::permissions(data() / "SPARE.PER", fs::perms::owner_write, fs::perm_options::add);
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Spare copy"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Delete these files"));
  EXPECT_NE(journey.screen().find("SPARE.MEM   memos"), std::string::npos) << journey.screen();
  answerYes(journey);
  ASSERT_TRUE(journey.waitFor("Are you sure"));
  answerYes(journey);
  ASSERT_TRUE(journey.waitFor("Rename a genealogy"));
  leaveConfiguration(journey);
  EXPECT_TRUE(filesOf("SPARE").empty());
  EXPECT_FALSE(filesOf("EXAMPLE").empty());
  EXPECT_EQ(home.read("TOLBRIX/GB/TOLBRIX.CAT").find("SPARE"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::testing
