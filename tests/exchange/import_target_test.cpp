// The files of a target that an import removes again, and the field line of the linking lists.
#include "exchange/import_target.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/field_line.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::exchange {
namespace {

constexpr TargetTexts kTexts{1, 2, 3, 4, 5, 6, {7, 8, 9, 10, 11, 12}, {13, 14, 15}, {16, 17, 18}};

class ExchangeFiles : public ::testing::Test {
 protected:
  ExchangeFiles() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::RUNPATH = base::CATPATH = base::TEMPPATH = "T:\\";
  }
  ~ExchangeFiles() override {
    engine::STAMFILE.clear();
    platform::Drives::instance().reload();
  }
  testing::TempFolder folder;
};

TEST_F(ExchangeFiles, DeletingTheTargetSparesTheInputAndFilesThatWereThereBefore) {
  folder.write("FAMILY.GED", "0 HEAD\r\n0 TRLR\r\n");
  folder.write("FAMILY.DEF", "\\0\r\nT:\\STANDARD.DEF\r\n");
  ImportTarget target(kTexts, "T:\\family.ged");
  engine::STAMFILE = "T:\\FAMILY";
  target.rememberFilesBefore();
  folder.write("FAMILY.PER", "records");
  folder.write("FAMILY.REM", "report");
  target.abandon();
  EXPECT_TRUE(std::filesystem::exists(folder / "FAMILY.GED"));
  EXPECT_TRUE(std::filesystem::exists(folder / "FAMILY.DEF"));
  EXPECT_FALSE(std::filesystem::exists(folder / "FAMILY.PER"));
  EXPECT_FALSE(std::filesystem::exists(folder / "FAMILY.REM"));
}

TEST_F(ExchangeFiles, EveryInputFileOfTheRunSurvivesTheTarget) {
  folder.write("FAM.CSV", "1,Jan\r\n");
  folder.write("FAM.TXT", "1,1,2\r\n");
  ImportTarget target(kTexts, {});
  target.spare("T:\\FAM.CSV");
  target.spare("T:\\fam.txt");
  engine::STAMFILE = "T:\\FAM";
  target.rememberFilesBefore();
  folder.write("FAM.PER", "records");
  target.abandon();
  EXPECT_TRUE(std::filesystem::exists(folder / "FAM.CSV"));
  EXPECT_TRUE(std::filesystem::exists(folder / "FAM.TXT"));
  EXPECT_FALSE(std::filesystem::exists(folder / "FAM.PER"));
}

TEST_F(ExchangeFiles, ANewNameWhoseDataFilesHoldRecordsIsNoNewGenealogy) {
  engine::STAMFILE = "T:\\OLD";
  EXPECT_FALSE(genealogyHoldsRecords());
  folder.write("OLD.PER", "");
  folder.write("OLD.IXP", "index bytes");
  EXPECT_FALSE(genealogyHoldsRecords());
  folder.write("OLD.REL", "a relation");
  EXPECT_TRUE(genealogyHoldsRecords());
}

TEST_F(ExchangeFiles, AFieldLineShowsNumberKindLengthAndName) {
  base::SYSINFO.TAAL = "GB";
  const auto shipped = testing::shippedTree();
  platform::Drives::instance().set(platform::Drive{'S', shipped, false, 0, 0});
  base::ProgTekstenLaden("S:\\GB\\TQRUN.TXT", base::kIntoFirstStore);
  const struct {
    int number;
    std::int32_t type, length;
    const char* line;
  } cases[] = {
      {7, engine::kText, 5, " 7 Text     5 Place"},
      {12, engine::kDate, 10, "12 Date    10 Place"},
      {123, engine::kText, 130, "23 Text    30 Place"},
      {4, engine::kMemoLines, 4, " 4 Memo    >> Place"},
      {5, engine::kFatherPointer, 4, " 5 Link       Place"},
      {6, 99, 8, " 6 Text?    8 Place"},
  };
  for (const auto& [number, type, length, line] : cases) {
    engine::MenuItemType field;
    field.VELDNAAM = "Place";
    field.VELDTYPE = type;
    field.VELDLENGTE = length;
    EXPECT_EQ(VeldTypeRegel(number, field), line) << number;
  }
  base::SYSINFO.TAAL.clear();
}

}  // namespace
}  // namespace tolbrix::exchange
