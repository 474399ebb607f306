#include "base/io/file_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/io/file_numbers.h"
#include "base/io/registry_helpers.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "support/temp_folder.h"

namespace tolbrix::base {
namespace {

TEST(Paths, CompleteAndSplit) {
  const struct {
    const char* folder;
    const char* name;
    const char* complete;
  } completions[] = {{"C:\\DATA\\", "X.DEF", "C:\\DATA\\X.DEF"},
                     {"C:\\DATA\\", "\\X.DEF", "C:\\X.DEF"},
                     {"C:\\DATA\\", "A:X.DEF", "A:X.DEF"},
                     {"DATA\\", "OLD\\data\\X.DEF", "OLD\\data\\X.DEF"},
                     {"C:\\DATA\\", "   ", ""}};
  for (const auto& [folder, name, complete] : completions)
    EXPECT_EQ(PadCompleet(folder, name), complete) << name;

  const struct {
    const char* path;
    PathParts parts;
  } splits[] = {{"C:FILE", {"C:", "", "FILE", ""}},
                {"\\A.B\\C", {"", "\\A.B\\", "C", ""}},
                {"D:\\X\\TREE.PER", {"D:", "\\X\\", "TREE", ".PER"}}};
  for (const auto& [path, parts] : splits) {
    const PathParts got = PadSplitsen(path);
    EXPECT_EQ(got.drive + "|" + got.directory + "|" + got.name + "|" + got.extension,
              parts.drive + "|" + parts.directory + "|" + parts.name + "|" + parts.extension)
        << path;
  }
  EXPECT_EQ(PadDirectory("D:\\X\\TREE.PER"), "D:\\X\\");
  EXPECT_EQ(PadRelatief("c:\\data\\x.ged", "C:\\DATA\\"), "x.ged");
}

TEST(Buffers, GrowNoFurtherThanTheLimit) {
  std::string text(63990, 'x');
  EXPECT_EQ(BufferVergroot(text, 100), 10u);
  EXPECT_EQ(text.size(), kTextLimit);
  EXPECT_EQ(BufferVergroot(text, 1), 0u);
}

class Services : public ::testing::Test {
 protected:
  Services() { platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0}); }
  ~Services() override { platform::Drives::instance().reload(); }
  testing::TempFolder folder;
};

TEST_F(Services, TimesRoundTripToTheSecond) {
  folder.write("a.dat", "x");
  const double date = 45000.5 + 17.0 / 86400;  // 14 March 2023, 12:00:17
  for (const bool local : {true, false}) {
    BestandDatumSet("T:\\A.DAT", date, local);
    EXPECT_NEAR(BestandDatumGet("T:\\a.dat", local), date, 0.5 / 86400) << local;
  }
  EXPECT_TRUE(BestandNietNieuwer("T:\\missing.dat", 1.0));
  EXPECT_EQ(BestandDatumGet("T:\\missing.dat", true), kNoDate);
  folder.write("tree.per", "p");
  BestandDatumSet("T:\\tree.per", date + 1, false);
  EXPECT_NEAR(GenealogieDatum("T:\\TREE", false), date + 1, 0.5 / 86400);
}

TEST_F(Services, AGenealogyIsRenamedAndDeletedWhole) {
  for (const char* name : {"old.PER", "old.rel", "old.MEM", "old.DOC", "other.PER"}) folder.write(name, "x");
  ASSERT_TRUE(platform::setReadOnly("T:\\old.rel", true));
  BestandenHernoemen("T:\\OLD", "X:\\ELSEWHERE\\NEW");
  EXPECT_TRUE(BestandBestaat("T:\\NEW.PER"));
  EXPECT_TRUE(BestandBestaat("T:\\old.rel"));  // read-only stays
  BestandenWissen("T:\\NEW", ".DOC.INF");
  EXPECT_FALSE(BestandBestaat("T:\\NEW.PER"));
  EXPECT_FALSE(BestandBestaat("T:\\NEW.MEM"));
  EXPECT_TRUE(BestandBestaat("T:\\NEW.DOC"));
  EXPECT_TRUE(BestandBestaat("T:\\other.PER"));
}

TEST_F(Services, FoldersDrivesAndAccess) {
  EXPECT_TRUE(DirectoryBestaat("t"));
  EXPECT_TRUE(DirectoryBestaat("t:"));
  EXPECT_FALSE(DirectoryBestaat("Q:"));
  folder.write("f.dat", "x");
  EXPECT_FALSE(DirectoryBestaat("T:\\F.DAT"));
  EXPECT_TRUE(PadBruikbaar("T:\\TOLBRIX.TMP"));
  EXPECT_FALSE(BestandBestaat("T:\\TOLBRIX.TMP"));
  EXPECT_EQ(BestandVerplaatsen("T:\\f.dat", "T:\\g.dat"), 0);
  EXPECT_FALSE(BestandBestaat("T:\\f.dat"));
  EXPECT_GT(SchijfRuimte("T:\\x").total, 0);
  EXPECT_EQ(SchijfRuimte("Q:\\x", 7).free, -1);
}

TEST(Registry, StringsAndNumbersUnderCaseBlindKeys) {
  testing::TempFolder folder;
  platform::Registry registry(folder / "registry.ini");
  const auto user = RegistryRoot::CurrentUser;
  EXPECT_TRUE(registry.writeString(user, "Software\\TOLBRIX\\4.0", "Wizard", "C:\\a \"b\"\x01\xe9"));
  EXPECT_TRUE(registry.writeNumber(user, "Console\\C:_X", "FontSize", 0x100010));
  EXPECT_TRUE(registry.writeString(user, "software\\tolbrix\\4.0", "Empty", ""));
  EXPECT_EQ(registry.readString(user, "SOFTWARE\\Tolbrix\\4.0", "WIZARD"), "C:\\a \"b\"\x01\xe9");
  EXPECT_EQ(registry.readNumber(user, "console\\c:_x", "fontsize"), 0x100010u);
  EXPECT_EQ(registry.readString(user, "Software\\TOLBRIX\\4.0", "Empty"), "");
  EXPECT_FALSE(registry.readString(user, "Console\\C:_X", "FontSize"));  // another type
  EXPECT_FALSE(registry.readNumber(RegistryRoot::LocalMachine, "Console\\C:_X", "FontSize"));
  const std::string text = folder.read("registry.ini");
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\TOLBRIX\\4.0]\r\n"), std::string::npos);
}

TEST(Registry, AValueWrittenAsItStandsLeavesTheFileAlone) {
  testing::TempFolder folder;
  const auto file = folder / "registry.ini";
  platform::Registry registry(file);
  const auto user = RegistryRoot::CurrentUser;
  EXPECT_TRUE(registry.writeString(user, "Software\\TOLBRIX\\4.0", "Language", "GB"));
  const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time(file, long_ago);
  EXPECT_TRUE(registry.writeString(user, "software\\tolbrix\\4.0", "LANGUAGE", "GB"));
  EXPECT_EQ(std::filesystem::last_write_time(file), long_ago);
  EXPECT_TRUE(registry.writeString(user, "Software\\TOLBRIX\\4.0", "Language", "NL"));
  EXPECT_NE(std::filesystem::last_write_time(file), long_ago);
  EXPECT_EQ(registry.readString(user, "Software\\TOLBRIX\\4.0", "Language"), "NL");
}

}  // namespace
}  // namespace tolbrix::base
