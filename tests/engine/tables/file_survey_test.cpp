// Measuring a genealogy's files before they are opened: records lost, a record or memo block
// cut short, a file missing; and keeping a part cut short aside without losing a byte.
#include "engine/tables/file_survey.h"

#include <gtest/gtest.h>

#include "genealogy_fixture.h"
#include "support/file_bytes.h"

namespace tolbrix::engine {
namespace {

using Survey = GenealogyFiles;

TEST_F(Survey, TellsLostRecordsFromAPartRecordAndAMissingMemoFile) {
  const struct {
    const char* what;
    std::size_t personBytes;  // of the 3 persons' 30
    bool memoThere;
    std::size_t memoBytes;
    std::int64_t whole;
    std::uint64_t part;
    bool lost, cut, notesLost, memoCut, whole_;
  } cases[] = {
      {"whole", 30, true, 64, 3, 0, false, false, false, false, true},
      {"one record gone", 20, true, 64, 2, 0, true, false, false, false, false},
      {"cut in a record", 25, true, 64, 2, 5, true, true, false, false, false},
      {"a part-record added", 33, true, 64, 3, 3, false, true, false, false, false},
      {"memo file cut in a block", 30, true, 70, 3, 0, false, false, false, true, false},
      {"memo file missing", 30, false, 0, 3, 0, false, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeGenealogy({{0, 0}, {1, 0}, {1, 2}});
    std::filesystem::resize_file(folder / "FAM.PER", c.personBytes);
    std::filesystem::remove(folder / "FAM.MEM");
    if (c.memoThere) folder.write("FAM.MEM", std::string(c.memoBytes, '\0'));
    fieldsOf(kPersons) = {MenuItemType{}, MenuItemType{}};
    fieldsOf(kPersons)[1].VELDTYPE = kMemoLines;
    const FileSurvey survey = surveyFiles("T:\\FAM");
    const DataFileSurvey& persons = survey.tables[0];
    EXPECT_EQ(persons.wholeRecords, c.whole);
    EXPECT_EQ(persons.partBytes, c.part);
    EXPECT_EQ(persons.pairsListed, 3);
    EXPECT_EQ(survey.recordsLost(), c.lost);
    EXPECT_EQ(survey.dataCutShort(), c.cut);
    EXPECT_EQ(survey.notesLost(), c.notesLost);
    EXPECT_EQ(survey.memoCutShort(), c.memoCut);
    EXPECT_EQ(survey.whole(), c.whole_);
  }
}

TEST_F(Survey, APartCutShortGoesAsideAndTheFileKeepsItsWholeRecords) {
  writeGenealogy({{0, 0}, {1, 0}});
  folder.write("FAM.PER", "0123456789abcdefghijKLM");
  folder.write("FAM.MEM", std::string(32, 'm') + "tail");
  folder.write("FAM.P00", "an earlier part");
  const PartsAside aside = setPartRecordsAside(surveyFiles("T:\\FAM"));
  ASSERT_TRUE(aside.status.ok()) << aside.status.error().message;
  EXPECT_EQ(aside.keptIn, (std::vector<std::string>{"T:\\FAM.P01", "T:\\FAM.M00"}));
  EXPECT_EQ(testing::bytesOf(folder / "FAM.PER"), "0123456789abcdefghij");
  EXPECT_EQ(testing::bytesOf(folder / "FAM.P01"), "KLM");
  EXPECT_EQ(testing::bytesOf(folder / "FAM.P00"), "an earlier part");
  EXPECT_EQ(testing::bytesOf(folder / "FAM.MEM"), std::string(32, 'm'));
  EXPECT_EQ(testing::bytesOf(folder / "FAM.M00"), "tail");
  EXPECT_TRUE(surveyFiles("T:\\FAM").whole());
}

}  // namespace
}  // namespace tolbrix::engine
