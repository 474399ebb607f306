#include "backup/search_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/io/folders.h"
#include "base/text/text_lines.h"
#include "base/ui/terminal.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::backup {
namespace {

namespace fs = std::filesystem;

TEST(SearchFiles, QuotedValuesTagTheirDoubleQuotesOnly) {
  EXPECT_EQ(quotedSearchValue("say \"hi\", <now>"), "say <34>hi<34>, <now>");
}

class SearchExport : public ::testing::Test {
 protected:
  SearchExport() {
    const fs::path shipped = testing::buildFolder() / "share/tolbrix/TOLBRIX/GB/DATA";
    fs::create_directories(folder / "DATA");
    for (const auto& entry : fs::directory_iterator(shipped))
      fs::copy_file(entry.path(), folder / "DATA" / entry.path().filename());
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    fs::current_path(folder.path());
    base::TEMPPATH = "T:\\";
    base::setTerminal(&screen);
  }
  ~SearchExport() override {
    fs::current_path(before);
    base::setTerminal(nullptr);
    platform::Drives::instance().reload();
  }
  const fs::path before = fs::current_path();
  testing::TempFolder folder;
  base::MemoryTerminal screen;
};

TEST_F(SearchExport, WritesOneFilePerTableWithAHeaderAndALinePerLivingRecord) {
  EXPECT_FALSE(ZoekExport("T:\\DATA\\EXAMPLE"));
  EXPECT_EQ(engine::FILESOPEN, engine::kTableNotOpened);
  const auto persons = base::textLines(folder.read("TQZOEK/EXAMPLE.PZ1"));
  const auto relations = base::textLines(folder.read("TQZOEK/EXAMPLE.PZ2"));
  ASSERT_EQ(persons.size(), 60u);
  ASSERT_EQ(relations.size(), 25u);
  EXPECT_TRUE(persons[0].starts_with("#TOLBRIX# ")) << persons[0];
  EXPECT_NE(persons[0].find(",Father,[FATHER],Mother,[MOTHER],"), std::string::npos) << persons[0];
  EXPECT_NE(persons[1].find(",0,\"\",0,\"\","), std::string::npos) << persons[1];
  EXPECT_NE(persons[1].find("\"A linen weaver in the Haarlemmerstraat. The year of birth is<13>reckoned"),
            std::string::npos)
      << persons[1];
  EXPECT_NE(relations[1].find("1,1,\"Willem van der Meer\",2,\"Geertruida Bos\","), std::string::npos)
      << relations[1];
  EXPECT_TRUE(persons[1].starts_with("1,")) << persons[1];
  EXPECT_TRUE(relations[1].starts_with("1,")) << relations[1];
}

}  // namespace
}  // namespace tolbrix::backup
