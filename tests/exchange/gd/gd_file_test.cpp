#include "exchange/gd/gd_file.h"

#include <gtest/gtest.h>

#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::exchange::gd {
namespace {

TEST(GdFile, RecordsLieAtTheirPlaceAndBeyondTheEndReadEmpty) {
  testing::TempFolder folder;
  platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
  const std::string name = "T:\\SET.RLT";
  {
    RecordFile file(RelationLayout::kLength);
    ASSERT_TRUE(file.open(name, FileUse::Export));
    RelationRecord relation;
    relation.setNumber(RelationField::Husband, 5);
    ASSERT_TRUE(file.write(3, relation));
    ASSERT_TRUE(file.write(1, relationHeader(2)));
    EXPECT_EQ(file.size(), 3u * 64);
    ASSERT_TRUE(file.close());
  }
  RecordFile file(RelationLayout::kLength);
  ASSERT_TRUE(file.open(name, FileUse::Import));
  EXPECT_EQ(file.read<RelationLayout>(1).number(RelationField::Husband), 2);
  EXPECT_EQ(file.read<RelationLayout>(2).number(RelationField::Husband), 0);
  EXPECT_EQ(file.read<RelationLayout>(3).number(RelationField::Husband), 5);
  EXPECT_EQ(file.read<RelationLayout>(9).number(RelationField::Husband), 0);
  EXPECT_EQ(file.read<RelationLayout>(-1).number(RelationField::Husband), 0);
  RecordFile missing(PersonLayout::kLength);
  EXPECT_FALSE(missing.open("T:\\NONE.PRS", FileUse::Import));
  platform::Drives::instance().reload();
}

}  // namespace
}  // namespace tolbrix::exchange::gd
