#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/drive_path.h"
#include "search/settings/common.h"
#include "search/settings/discovery.h"
#include "search/settings/profile.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

namespace fs = std::filesystem;

// The tool runs in the installation folder: the tests make a folder the current one.
class SearchSettings : public ::testing::Test {
 protected:
  SearchSettings() : previous_(fs::current_path()) {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    fs::current_path(folder.path());
  }
  ~SearchSettings() override {
    fs::current_path(previous_);
    platform::Drives::instance().reload();
  }
  testing::TempFolder folder;
  platform::Registry registry{folder.path() / "registry.ini"};

 private:
  fs::path previous_;
};

constexpr char kCatalogue[] =
    "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6\r\nh7\r\nDATA\\JONES,Jones\r\nsmith,lower case\r\nDATA\\SMITH,Smith "
    "family\r\n";

TEST_F(SearchSettings, SwitchesAreTheStartOfAnArgumentWithOrWithoutAMark) {
  const struct {
    std::vector<std::string> arguments;
    const char* value;
  } cases[] = {{{"/LANGUAGE=GB"}, "GB"},
               {{"-language:GB"}, "GB"},
               {{"LANGUAGE=GB"}, "GB"},
               {{"/LANGUAGEX"}, " "},
               {{}, ""},
               {{"/LANGUAGE=D", "/LANGUAGE=F"}, "F"}};
  for (const auto& [arguments, value] : cases) EXPECT_EQ(ParamWaarde(arguments, "LANGUAGE"), value);
}

TEST_F(SearchSettings, TheLanguageComesFromTheSwitchTheRegistryOrTheFolders) {
  EXPECT_EQ(CommonInit({}, registry).languageCode, "NL");  // nothing chooses
  fs::create_directory(folder.path() / "GB");
  fs::create_directory(folder.path() / "D");
  const std::vector<std::string> none;
  EXPECT_EQ(CommonInit(none, registry).languageCode, "NL");  // remembered from the first start
  (void)registry.writeString(platform::RegistryRoot::CurrentUser, "", "Language", "");
  const CommonSettings fromFolders = CommonInit(none, registry);
  EXPECT_EQ(fromFolders.languageCode, "D");
  EXPECT_EQ(fromFolders.languageNumber, 2);
  const std::vector<std::string> lower{"/LANGUAGE=gb", "/DEBUG", "/DEVELOPER=3"};
  const CommonSettings chosen = CommonInit(lower, registry);
  EXPECT_EQ(chosen.languageNumber, 0);
  EXPECT_TRUE(chosen.languageDir.ends_with("\\gb\\"));
  EXPECT_EQ(chosen.debugLevel, -1);
  EXPECT_EQ(chosen.developerLevel, 3);
  EXPECT_EQ(CommonInit(none, registry).languageCode, "gb");
}

TEST_F(SearchSettings, PathsAndWindowPlaces) {
  EXPECT_EQ(PadAbsoluut("C:\\APP\\NL\\", "data\\smith"), "C:\\APP\\NL\\DATA\\SMITH");
  EXPECT_EQ(PadAbsoluut("C:\\APP\\NL\\", "\\gen\\smith"), "C:\\GEN\\SMITH");
  EXPECT_EQ(PadAbsoluut("C:\\APP\\NL\\", " d:x "), "D:X");
  const PathParts parts = PadDelen("C:\\APP\\SMITH.PZ1");
  EXPECT_EQ(parts.drive + "|" + parts.folder + "|" + parts.name + "|" + parts.extension,
            "C:|\\APP\\|SMITH|.PZ1");
  EXPECT_EQ(parseWindowPlace("800,600"), (WindowPlace{800, 600, {}, {}}));
  EXPECT_EQ(parseWindowPlace(windowPlaceText(1, 2, 3, 4)), (WindowPlace{1, 2, 3, 4}));
  EXPECT_TRUE(IsAlleenLezen("T:\\missing"));
}

TEST_F(SearchSettings, ASettingsFileKeepsItsOtherLinesAndComparesWithoutCase) {
  folder.write("A.INI", "; note\r\n[One]\r\nKey=1\r\n\r\n[Two]\r\nx=2\r\n");
  EXPECT_EQ(IniLezen("T:\\A.INI", "one", "KEY", "-"), "1");
  EXPECT_EQ(IniLezen("T:\\A.INI", "One", "missing", "-"), "-");
  ASSERT_TRUE(IniSchrijven("T:\\A.INI", "ONE", "New", "n"));
  ASSERT_TRUE(IniSchrijven("T:\\A.INI", "Two", "x", "3"));
  ASSERT_TRUE(IniSchrijven("T:\\A.INI", "Three", "y", "4"));
  EXPECT_EQ(folder.read("A.INI"),
            "; note\r\n[One]\r\nKey=1\r\nNew=n\r\n\r\n[Two]\r\nx=3\r\n\r\n[Three]\r\ny=4\r\n");
}

TEST_F(SearchSettings, SearchFilesAreNamedByTheirSectionOrTheCatalogue) {
  fs::create_directories(folder.path() / "TQZOEK");
  fs::create_directories(folder.path() / "GB");
  folder.write("GB/TOLBRIX.CAT", kCatalogue);
  for (const char* name :
       {"SMITH.PZ1", "SMITH.PZ2", "JONES.PZ1", "OTHER.PZ1", "X.ASC", "Y.ANS", "SMITH.PZ1X"})
    folder.write(std::string("TQZOEK/") + name, "#TOLBRIX# Number\r\n");
  const std::string settings = "T:\\TQZOEK.INI";

  const std::vector<std::string> catalogues{"T:\\GB\\"};
  const auto found = ZoekBestandenZoeken(settings, catalogues);
  EXPECT_EQ(IniLezen(settings, "ASCII", "Extension", ""), ".PZ1;.PZ2;.ASC");
  EXPECT_EQ(IniLezen(settings, "ANSI", "Extension", ""), ".ANS");
  std::vector<std::string> shown;
  for (const auto& entry : found)
    shown.push_back(entry.folder + entry.name + entry.extension + "=" + entry.description + "|" +
                    entry.genealogy + "|" + entry.charset);
  const std::vector<std::string> expected{"TQZOEK\\JONES.PZ1=Jones (1)|T:\\GB\\DATA\\JONES|ASCII",
                                          "TQZOEK\\OTHER.PZ1=OTHER (1)||ASCII",
                                          "TQZOEK\\SMITH.PZ1=Smith family (1)|T:\\GB\\DATA\\SMITH|ASCII",
                                          "TQZOEK\\SMITH.PZ2=Smith family (2)|T:\\GB\\DATA\\SMITH|ASCII",
                                          "TQZOEK\\X.ASC=X||ASCII",
                                          "TQZOEK\\Y.ANS=Y||ANSI"};
  EXPECT_EQ(shown, expected);

  ASSERT_TRUE(IniSchrijven(settings, "TQZOEK\\JONES.PZ1", "Description", "Jones from the INI"));
  ASSERT_TRUE(IniSchrijven(settings, "TQZOEK\\JONES.PZ1", "TOLBRIX file", "X\\JONES"));
  ASSERT_TRUE(IniSchrijven(settings, "ASCII", "Extension", ".PZ1;.PZ2;ASC"));
  const auto again = ZoekBestandenZoeken(settings, catalogues);
  EXPECT_EQ(again.front().description, "Jones from the INI");
  EXPECT_EQ(again.front().genealogy, "X\\JONES");
  EXPECT_EQ(IniLezen(settings, "ASCII", "Extension", ""), ".PZ1;.PZ2;.ASC");
  EXPECT_FALSE(CatalogusOmschrijvingZoek("T:\\GB\\TOLBRIX.CAT", "smith").has_value());
}

// A search file lies in the one folder TQZOEK of the installation, whichever language folder its
// genealogy lies in: the tool names that genealogy in every language it speaks.
TEST_F(SearchSettings, AGenealogyOfAnotherLanguageFolderIsNamedWhereItLies) {
  fs::create_directories(folder.path() / "TQZOEK");
  for (const char* language : {"NL", "GB"}) fs::create_directories(folder.path() / language);
  folder.write("GB/TOLBRIX.CAT",
               "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nDATA\\EXAMPLE,Example family\r\n"
               "DATA\\ENGLISH,English only\r\n");
  folder.write("NL/TOLBRIX.CAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nDATA\\EXAMPLE,Andere familie\r\n");
  for (const char* name : {"EXAMPLE.PZ1", "ENGLISH.PZ1"})
    folder.write(std::string("TQZOEK/") + name, "#TOLBRIX# Nr\r\n");
  const std::string settings = "T:\\TQZOEK.INI";
  // An English start recorded the example family relative to its language folder, as earlier
  // versions did; the tool now speaks Dutch, whose folder holds a namesake of another family.
  ASSERT_TRUE(IniSchrijven(settings, "TQZOEK\\EXAMPLE.PZ1", "Description", "Example family (1)"));
  ASSERT_TRUE(IniSchrijven(settings, "TQZOEK\\EXAMPLE.PZ1", "TOLBRIX file", "DATA\\EXAMPLE"));
  ASSERT_TRUE(registry.writeString(platform::RegistryRoot::CurrentUser, "", "Language", "NL"));
  const CommonSettings dutch = CommonInit(std::vector<std::string>{}, registry);
  const std::vector<std::string> catalogues = catalogueFolders(dutch);
  ASSERT_EQ(catalogues.size(), 2u);
  EXPECT_TRUE(catalogues[0].ends_with("\\NL\\")) << catalogues[0];

  std::vector<std::string> shown;
  for (const auto& entry : ZoekBestandenZoeken(settings, catalogues))
    shown.push_back(entry.name + "=" + entry.description + "|" + entry.genealogy);
  EXPECT_EQ(shown, (std::vector<std::string>{"ENGLISH=English only (1)|T:\\GB\\DATA\\ENGLISH",
                                             "EXAMPLE=Example family (1)|T:\\GB\\DATA\\EXAMPLE"}));
  // A name the user typed relative stays relative to the tool's own language folder.
  ASSERT_TRUE(IniSchrijven(settings, "TQZOEK\\EXAMPLE.PZ1", "Description", "Mine"));
  EXPECT_EQ(ZoekBestandenZoeken(settings, catalogues)[1].genealogy, "DATA\\EXAMPLE");
  EXPECT_EQ(languageFolderOf("T:\\", "T:\\GB\\DATA\\EXAMPLE"), "GB");
  EXPECT_EQ(languageFolderOf("T:\\", "T:\\OTHER\\EXAMPLE"), std::nullopt);
}

}  // namespace
}  // namespace tolbrix::search
