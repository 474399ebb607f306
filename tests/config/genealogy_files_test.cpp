// Renaming and deleting the files of a genealogy together: a failure part-way leaves every file
// under its old name, and the menus' small texts have their fixed forms.
#include "config/genealogy_files.h"

#include <gtest/gtest.h>

#include "config/definitions_menu.h"
#include "config/general_menu.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "support/temp_folder.h"

namespace tolbrix::config {
namespace {

class GenealogyFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Drives::instance().set(platform::Drive{'W', folder_.path(), false, 0, 0});
    for (const char* name : {"TREE.DEF", "TREE.MEM", "TREE.PER", "TREE.IXP", "TREE.X11", "TREES.DEF"})
      folder_.write(name, name);
  }
  bool exists(const std::string& name) { return std::filesystem::exists(folder_ / name); }

  testing::TempFolder folder_;
};

TEST_F(GenealogyFilesTest, FindsItsOwnFilesOnly) {
  const GenealogyFiles files = genealogyFiles("W:\\TREE");
  EXPECT_EQ(files.folder, "W:\\");
  EXPECT_EQ(files.name, "TREE");
  EXPECT_EQ(files.names.size(), 5u);
  EXPECT_EQ(genealogyExtension("TREE.X11"), ".X11");
  EXPECT_EQ(genealogyExtension("TREE.OLD.MEM"), ".OLD.MEM");
}

TEST_F(GenealogyFilesTest, RenamesEveryFile) {
  const GenealogyFiles files = genealogyFiles("W:\\TREE");
  EXPECT_TRUE(renameClashes(files, "OAK").empty());
  ASSERT_TRUE(renameGenealogy(files, "OAK"));
  for (const char* name : {"OAK.DEF", "OAK.MEM", "OAK.PER", "OAK.IXP", "OAK.X11"})
    EXPECT_TRUE(exists(name)) << name;
  EXPECT_FALSE(exists("TREE.MEM"));
}

TEST_F(GenealogyFilesTest, AFailedRenameMovesTheRenamedFilesBack) {
  folder_.write("OAK.PER", "in the way");
  const GenealogyFiles files = genealogyFiles("W:\\TREE");
  EXPECT_EQ(renameClashes(files, "OAK"), std::vector<std::string>{".PER"});
  EXPECT_FALSE(renameGenealogy(files, "OAK"));
  for (const char* name : {"TREE.DEF", "TREE.MEM", "TREE.PER", "TREE.IXP", "TREE.X11"})
    EXPECT_TRUE(exists(name)) << name;
  EXPECT_FALSE(exists("OAK.DEF"));
  EXPECT_EQ(folder_.read("OAK.PER"), "in the way");
}

TEST_F(GenealogyFilesTest, AReadOnlyFileIsFoundBeforeAnythingIsDeleted) {
  ASSERT_TRUE(platform::setReadOnly("W:\\TREE.PER", true));
  const GenealogyFiles files = genealogyFiles("W:\\TREE");
  EXPECT_FALSE(allWritable(files));
  EXPECT_FALSE(deleteGenealogy(files)) << "a file that cannot go is reported";
  EXPECT_TRUE(exists("TREE.PER"));
  ASSERT_TRUE(platform::setReadOnly("W:\\TREE.PER", false));
}

TEST(GeneralMenu, OffersWhatTheCatalogueAndTheEnvironmentAllow) {
  const auto actions = [](const GeneralOffer& offer) {
    std::string shown;
    for (const auto& item : generalMenuItems(offer))
      shown += item.text == 0 ? '-' : static_cast<char>('a' + static_cast<int>(item.action));
    return shown;
  };
  // a Choose, b New, c Delete, d Rename, e Prefixes, f Keyboard, g Colours, h Screen, i Options, j Back
  EXPECT_EQ(actions({true, false, true, true}), "abcd-e-gh-i-j");
  EXPECT_EQ(actions({false, true, true, true}), "a-e-fgh-i-j");
}

TEST(SurnamePrefixes, KeepInnerBlanksAndWriteOnePrefixALine) {
  const std::string held = prefixesHeld("  van  der ten ");
  EXPECT_EQ(held, " van  der ten ");
  EXPECT_EQ(prefixFileLines(held), (std::vector<std::string>{"van", "der", "ten"}));
  EXPECT_TRUE(prefixFileLines(prefixesHeld("")).empty());
}

TEST(ListDescription, TakesTheHeaderAndAddsTheWidthOfAWideList) {
  EXPECT_EQ(listDescription("1,Persons by name,x,80,rest"), "Persons by name");
  const std::string wide = listDescription("1,Persons with every date and place,x,132");
  EXPECT_EQ(wide.size(), 56u);
  EXPECT_EQ(wide.substr(0, 35), "Persons with every date and place  ");
  EXPECT_EQ(wide.substr(51), "(132)");
  EXPECT_EQ(listDescription("1,Wide<33>,x,81").substr(0, 6), "Wide! ");
}

}  // namespace
}  // namespace tolbrix::config
