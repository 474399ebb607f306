// Converting a genealogy to the standard definition, as the transfer module's mode 5 runs it.
#include <filesystem>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "transfer/genealogy_replacement.h"
#include "transfer/port_runs.h"
#include "transfer/transfer_fixture.h"
#include "transfer/transfer_run.h"

namespace tolbrix::transfer {
namespace {

class Conversion : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    std::filesystem::create_directory(folder.path() / "TEMP");
    base::TEMPPATH = "T:\\TEMP\\";
    makeDefinition("FAM", "BASIC.DEF", true);
    fill("FAM",
         {{"Jan", "Berg", "M", "01-02-1900"},
          {"Anna", "Dijk", "F", "03-04-1902"},
          {"Piet", "Berg", "M", "1930", 1, 2}},
         {{1, 2}});
  }

  std::map<std::string, std::string> genealogyFiles() const {
    auto all = files();
    std::erase_if(all,
                  [](const auto& file) { return file.first == "STANDARD.DEF" || file.first == "BASIC.DEF"; });
    return all;
  }
};

TEST_F(Conversion, KeepsNumbersAndLinksUnderTheStandardDefinition) {
  open("FAM");
  base::SYSINFO.STAMBOOMNAAM = "T:\\FAM";
  ConversionMark mark("T:\\FAM");
  const RunOutcome outcome = PortImport(kConvertMode, &mark);
  ASSERT_TRUE(outcome.completed) << outcome.failure;
  ASSERT_TRUE(outcome.other.starts_with("T:\\{")) << outcome.other;
  EXPECT_NE(folder.read("FAM.CNV").find(outcome.other), std::string::npos);
  const Replacement replaced = replaceGenealogy("T:\\FAM", outcome.other, mark);
  ASSERT_TRUE(replaced.done) << replaced.failure;

  EXPECT_NE(folder.read("FAM.DEF").find("STANDARD.DEF"), std::string::npos);
  EXPECT_EQ(records("FAM", engine::kPersons), 3);
  EXPECT_EQ(records("FAM", engine::kRelations), 1);
  const struct {
    int table;
    std::int32_t record;
    const char* field;
    const char* value;
  } cases[] = {
      {engine::kPersons, 1, "GivenNames", "Jan"}, {engine::kPersons, 2, "Surname", "Dijk"},
      {engine::kPersons, 2, "Sex", "F"},          {engine::kPersons, 2, "BirthDate", "03-04-1902"},
      {engine::kPersons, 3, "Father", "1"},       {engine::kPersons, 3, "Mother", "2"},
      {engine::kRelations, 1, "Husband", "1"},    {engine::kRelations, 1, "Wife", "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(field("FAM", c.table, c.record, c.field), c.value) << c.field;
  for (const auto& [name, bytes] : files()) EXPECT_FALSE(name.starts_with("{")) << name;
}

TEST_F(Conversion, WithoutTheStandardDefinitionLeavesTheGenealogyAsItWas) {
  std::filesystem::remove(folder.path() / "STANDARD.DEF");
  open("FAM");
  close();
  const auto before = genealogyFiles();
  open("FAM");
  base::SYSINFO.STAMBOOMNAAM = "FAM";
  const RunOutcome outcome = PortImport(kConvertMode);
  close();
  EXPECT_FALSE(outcome.completed);
  EXPECT_EQ(base::SYSINFO.STAMBOOMNAAM, "FAM");
  EXPECT_EQ(genealogyFiles(), before);
}

TEST_F(Conversion, ACopyThatCannotOpenItsTargetStopsAndClosesItsFiles) {
  TransferRun run;
  open("FAM");
  engine::TabelSluiten(0);
  run.source.stem = "T:\\FAM";
  takeCurrent(run.source);
  std::string definition = "T:\\STANDARD.DEF";
  engine::LeesDefinitieFile(definition);
  run.target.stem = "T:\\NOWHERE\\NEW";
  takeCurrent(run.target);
  run.map[engine::kPersons] = {0, 1, 2, 3};
  run.count[engine::kPersons] = 3;
  const auto before = genealogyFiles();
  const CopyOutcome copied = TabellenOverzetten(run);
  EXPECT_FALSE(copied.complete);
  EXPECT_FALSE(copied.failure.empty());
  EXPECT_EQ(run.source.genealogy.bestand.MEMOFILENUMMER, 0);
  EXPECT_EQ(genealogyFiles(), before);
}

class Replacing : public TransferTest {};

// Only the data, index, memo and definition files give way: whatever else bears the
// genealogy's name (documents, texts, lists, the import report, archives) is the user's.
TEST_F(Replacing, PutsTheNewDataInPlaceAndKeepsEveryOtherFileOfTheName) {
  for (const char* name :
       {"FAM.PER", "FAM.REL", "FAM.IXP", "FAM.IXR", "FAM.MEM", "FAM.IXI", "FAM.X11", "FAM.DEF", "FAM.LST",
        "FAM.DOC", "FAM.TXT", "FAM.INF", "FAM.REM", "FAM.LZH", "FAM.BAK"})
    folder.write(name, std::string("old ") + name);
  for (const char* name : {"{1}.PER", "{1}.REL", "{1}.IXP", "{1}.IXR", "{1}.MEM", "{1}.DEF", "{1}.TMP"})
    folder.write(name, std::string("new ") + name);
  ConversionMark mark("T:\\FAM");
  ASSERT_TRUE(replaceGenealogy("T:\\FAM", "T:\\{1}", mark).done);
  const auto after = files();
  for (const char* replaced : {"FAM.PER", "FAM.REL", "FAM.IXP", "FAM.IXR", "FAM.MEM", "FAM.DEF"})
    EXPECT_EQ(after.at(replaced), std::string("new {1}") + std::string(replaced).substr(3)) << replaced;
  for (const char* gone : {"FAM.IXI", "FAM.X11"}) EXPECT_EQ(after.count(gone), 0u) << gone;
  for (const char* kept : {"FAM.LST", "FAM.DOC", "FAM.TXT", "FAM.INF", "FAM.REM", "FAM.LZH", "FAM.BAK"})
    EXPECT_EQ(after.at(kept), std::string("old ") + kept);
  for (const auto& [name, bytes] : after)
    EXPECT_TRUE(name == "{1}.TMP" || name == "FAM.CNV" || name.find('{') == std::string::npos) << name;
}

TEST_F(Replacing, AFailedRenameLeavesBothGenealogiesAsTheyWere) {
  for (const char* name : {"FAM.PER", "FAM.REL", "FAM.LST"}) folder.write(name, std::string("old ") + name);
  for (const char* name : {"{1}.PER", "{1}.REL", "{1}.X11"}) folder.write(name, std::string("new ") + name);
  // A folder in the way of the last file brought in: its rename fails after the others went.
  std::filesystem::create_directory(folder.path() / "FAM.X11");
  const auto before = files();
  ConversionMark mark("T:\\FAM");
  const Replacement replaced = replaceGenealogy("T:\\FAM", "T:\\{1}", mark);
  EXPECT_FALSE(replaced.done);
  EXPECT_EQ(replaced.failure, "T:\\{1}.X11");
  auto after = files();
  after.erase("FAM.CNV");
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tolbrix::transfer
