#include "backup/search_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "base/io/folders.h"
#include "base/io/profile_file.h"
#include "base/io/settings.h"
#include "base/text/text_lines.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_state.h"
#include "engine/fields/privacy.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::backup {
namespace {

namespace fs = std::filesystem;

TEST(SearchFiles, QuotedValuesTagTheirDoubleQuotesOnly) {
  EXPECT_EQ(quotedSearchValue("say \"hi\", <now>"), "say <34>hi<34>, <now>");
}

// The shipped example genealogy in the folders named, below drive T:, the current folder.
class SearchExport : public ::testing::Test {
 protected:
  explicit SearchExport(std::initializer_list<const char*> folders = {"DATA"}) {
    const fs::path shipped = testing::buildFolder() / "share/tolbrix/TOLBRIX/GB/DATA";
    for (const char* data : folders) {
      fs::create_directories(folder / data);
      for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), folder / data / entry.path().filename());
    }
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
  EXPECT_EQ(ZoekExport("T:\\DATA\\EXAMPLE").files, 2);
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

// Under the privacy set for output a protected person has no line and is no one's parent or
// partner in the files; a marriage keeps the side of a partner let out, without its own date and
// place, and one of two protected partners has no line either.
TEST_F(SearchExport, LeavesProtectedPersonsOutOfTheSearchFiles) {
  engine::useFieldAccess();
  const engine::ScopedGlobal<std::int32_t> level(base::PRIVACYINSTELLING, engine::kPrivacyUnknown);
  const engine::ScopedGlobal<std::int32_t> ageLimit(base::PRIVACYLEEFTIJD, 100);
  EXPECT_EQ(ZoekExport("T:\\DATA\\EXAMPLE").files, 2);
  const std::string persons = folder.read("TQZOEK/EXAMPLE.PZ1");
  const std::string relations = folder.read("TQZOEK/EXAMPLE.PZ2");
  EXPECT_EQ(base::textLines(persons).size(), 60u - 9u);  // the nine born within the age limit, alive
  EXPECT_EQ(base::textLines(relations).size(), 25u - 2u);
  for (const std::string* file : {&persons, &relations})
    for (const char* own : {"Sophie", "Zo\x89", "Nathalie", "Ingrid", "Lyon", "Delft", "1975", "nurse"})
      EXPECT_EQ(file->find(own), std::string::npos) << own << " in\n" << *file;
  EXPECT_NE(relations.find(",\"Andr\x82 Girard\",0,\"\","), std::string::npos) << relations;
  EXPECT_NE(persons.find("\"Willem\""), std::string::npos);
}

// The example family in two language folders, as two installed languages each hold one.
class NamesakeExport : public SearchExport {
 protected:
  NamesakeExport() : SearchExport({"GB/DATA", "NL/DATA"}) {}
  // The genealogy that the tool's settings name for a search file, and the text it lists.
  std::pair<std::string, std::string> recorded(std::string_view file) const {
    const auto settings = base::ProfileFile::load("T:\\TQZOEK.INI");
    const std::string section = "TQZOEK\\" + std::string(file);
    return {settings.value(section, "TOLBRIX file").value_or("-"),
            settings.value(section, "Description").value_or("-")};
  }
};

TEST_F(NamesakeExport, EachGenealogyKeepsItsOwnSearchFilesWhateverTheOrder) {
  using Recorded = std::pair<std::string, std::string>;
  const Recorded english{"T:\\GB\\DATA\\EXAMPLE", "Example (1)"},
      dutch{"T:\\NL\\DATA\\EXAMPLE", "Voorbeeld (1)"};
  EXPECT_FALSE(ZoekExport(english.first, "Example").stopped);
  EXPECT_FALSE(ZoekExport(dutch.first, "Voorbeeld").stopped);
  EXPECT_EQ(recorded("EXAMPLE.PZ1"), english);
  EXPECT_EQ(recorded("EXAMPLE~2.PZ1"), dutch);
  EXPECT_EQ(recorded("EXAMPLE~2.PZ2"), Recorded(dutch.first, "Voorbeeld (2)"));
  EXPECT_EQ(base::textLines(folder.read("TQZOEK/EXAMPLE~2.PZ1")).size(), 60u);
  // Made again the other way round, each file still holds the genealogy it held.
  EXPECT_FALSE(ZoekExport(dutch.first, "Voorbeeld").stopped);
  EXPECT_FALSE(ZoekExport(english.first, "Example").stopped);
  EXPECT_EQ(recorded("EXAMPLE.PZ1"), english);
  EXPECT_EQ(recorded("EXAMPLE~2.PZ1"), dutch);
  EXPECT_FALSE(fs::exists(folder / "TQZOEK/EXAMPLE~3.PZ1"));
}

TEST_F(NamesakeExport, AFileThatTheToolOnlyGuessedIsTakenOverByTheGenealogyThatWritesIt) {
  // An older install's search file, which the Dutch tool put down to the Dutch namesake.
  fs::create_directories(folder / "TQZOEK");
  folder.write("TQZOEK/EXAMPLE.PZ1", "#TOLBRIX# Number\r\n1\r\n");
  ASSERT_TRUE(base::IniSchrijven("T:\\TQZOEK.INI", "TQZOEK\\EXAMPLE.PZ1", "Description", "Voorbeeld (1)"));
  ASSERT_TRUE(
      base::IniSchrijven("T:\\TQZOEK.INI", "TQZOEK\\EXAMPLE.PZ1", "TOLBRIX file", "T:\\NL\\DATA\\EXAMPLE"));
  EXPECT_FALSE(ZoekExport("T:\\GB\\DATA\\EXAMPLE", "Example").stopped);
  EXPECT_EQ(recorded("EXAMPLE.PZ1").first, "T:\\GB\\DATA\\EXAMPLE");
  EXPECT_EQ(base::textLines(folder.read("TQZOEK/EXAMPLE.PZ1")).size(), 60u);
  EXPECT_FALSE(ZoekExport("T:\\NL\\DATA\\EXAMPLE", "Voorbeeld").stopped);
  EXPECT_EQ(recorded("EXAMPLE~2.PZ1").first, "T:\\NL\\DATA\\EXAMPLE");
}

}  // namespace
}  // namespace tolbrix::backup
