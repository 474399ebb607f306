#include "exchange/gd/gd_file_set.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::exchange::gd {
namespace {

class GdFileSetTest : public ::testing::Test {
 protected:
  GdFileSetTest() { platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0}); }
  ~GdFileSetTest() override { platform::Drives::instance().reload(); }

  template <typename Layout>
  void write(const std::string& name, const std::vector<Record<Layout>>& records) {
    RecordFile file(Layout::kLength);
    ASSERT_TRUE(file.open(name, FileUse::Export));
    for (std::size_t i = 0; i < records.size(); ++i)
      ASSERT_TRUE(file.write(static_cast<std::int32_t>(i + 1), records[i]));
    ASSERT_TRUE(file.close());
  }

  testing::TempFolder folder;
};

TEST_F(GdFileSetTest, CountsAreCheckedAndDeletedRecordsAreNotNumbered) {
  PersonRecord alive, deleted;
  alive.setText(PersonField::NameText1, "Jansen");
  alive.setNumber(PersonField::Place1, 10002);
  deleted.setText(PersonField::Qualifier1, "Z");
  write<PersonLayout>("T:\\SET.PRS", {personHeader(9), alive, deleted, alive});  // a count past the file
  write<RelationLayout>("T:\\SET.RLT", {relationHeader(0)});
  PlaceRecord leiden;
  leiden.setText(PlaceField::Name, "Leiden");
  write<PlaceLayout>("T:\\PLAATS.PLT", {PlaceRecord(), leiden});  // count 0: taken from the length

  const auto exists = [](const std::string& name) {
    return platform::toLinuxPath(name) && std::filesystem::exists(*platform::toLinuxPath(name));
  };
  GdFileSet set;
  const GdFileNames names{"T:\\SET.PRS", "T:\\SET.RLT", placeFileFor("T:\\", "SET", exists), ""};
  EXPECT_EQ(names.places, "T:\\PLAATS.PLT");
  ASSERT_FALSE(set.open(names));
  EXPECT_EQ(set.personCount(), 3);
  std::vector<Finding> found;
  for (const auto& line : set.fileFindings()) found.push_back(line.finding);
  EXPECT_EQ(found, (std::vector<Finding>{Finding::PersonCountLowered, Finding::RemarkFileMissing}));

  const ImportNumbers numbers = numberFileSet(set, false);
  EXPECT_EQ(numbers.persons[2], 1);
  EXPECT_EQ(numbers.persons[3], 0);
  EXPECT_EQ(numbers.persons[4], 2);
  EXPECT_EQ(set.place(set.person(2).number(PersonField::Place1)).text, "verm. Leiden");
  EXPECT_EQ(set.remark(2, 1).text, "");
  set.close();

  GdFileSet missing;
  EXPECT_EQ(missing.open({"T:\\SET.PRS", "T:\\NONE.RLT", "", ""}),
            std::optional<std::string>("T:\\NONE.RLT"));
}

}  // namespace
}  // namespace tolbrix::exchange::gd
