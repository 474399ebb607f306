// Measuring a genealogy's files before they are opened: records lost, a record or memo block
// cut short, a file missing; and keeping a part cut short aside without losing a byte.
#include "engine/tables/file_survey.h"

#include <gtest/gtest.h>

#include "engine/memo/memo_file.h"
#include "genealogy_fixture.h"
#include "support/file_bytes.h"

namespace tolbrix::engine {
namespace {

using Survey = GenealogyFiles;

// A memo block: its link, then 28 bytes of text.
std::string block(std::int32_t link) {
  return std::string{static_cast<char>(link), 0, 0, 0} + std::string(28, 'n');
}

TEST_F(Survey, TellsLostRecordsFromAPartRecordAndAMissingMemoFile) {
  const std::string whole = block(2) + block(0);
  const struct {
    const char* what;
    std::size_t personBytes;  // of the 3 persons' 30
    bool memoThere;
    std::string memo;
    std::int64_t whole;
    std::uint64_t part;
    bool lost, cut, notesLost, memoCut, memoEmpty, whole_;
  } cases[] = {
      {"whole", 30, true, whole, 3, 0, false, false, false, false, false, true},
      {"one record gone", 20, true, whole, 2, 0, true, false, false, false, false, false},
      {"cut in a record", 25, true, whole, 2, 5, true, true, false, false, false, false},
      {"a part-record added", 33, true, whole, 3, 3, false, true, false, false, false, false},
      {"memo file cut in a block", 30, true, whole + "abcdef", 3, 0, false, false, false, true, false, false},
      {"memo file cut at a block's edge", 30, true, block(2), 3, 0, false, false, false, true, false, false},
      {"memo file emptied", 30, true, "", 3, 0, false, false, false, false, true, true},
      {"memo file missing", 30, false, "", 3, 0, false, false, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeGenealogy({{0, 0}, {1, 0}, {1, 2}});
    std::filesystem::resize_file(folder / "FAM.PER", c.personBytes);
    std::filesystem::remove(folder / "FAM.MEM");
    if (c.memoThere) folder.write("FAM.MEM", c.memo);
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
    EXPECT_EQ(survey.memoEmpty(), c.memoEmpty);
    EXPECT_EQ(survey.whole(), c.whole_);
  }
}

TEST_F(Survey, APartCutShortGoesAsideAndTheFileKeepsItsWholeRecords) {
  writeGenealogy({{0, 0}, {1, 0}});
  folder.write("FAM.PER", "0123456789abcdefghijKLM");
  folder.write("FAM.MEM", block(0) + "tail");
  folder.write("FAM.P00", "an earlier part");
  const PartsAside aside = setPartRecordsAside(surveyFiles("T:\\FAM"));
  ASSERT_TRUE(aside.status.ok()) << aside.status.error().message;
  EXPECT_EQ(aside.keptIn, (std::vector<std::string>{"T:\\FAM.P01", "T:\\FAM.M00"}));
  EXPECT_EQ(testing::bytesOf(folder / "FAM.PER"), "0123456789abcdefghij");
  EXPECT_EQ(testing::bytesOf(folder / "FAM.P01"), "KLM");
  EXPECT_EQ(testing::bytesOf(folder / "FAM.P00"), "an earlier part");
  EXPECT_EQ(testing::bytesOf(folder / "FAM.MEM"), block(0));
  EXPECT_EQ(testing::bytesOf(folder / "FAM.M00"), "tail");
  EXPECT_TRUE(surveyFiles("T:\\FAM").whole());
}

TEST_F(Survey, ANoteCutShortEndsWhereItsTextStops) {
  writeGenealogy({{0, 0}, {1, 0}});
  folder.write("FAM.MEM", block(2) + block(3));
  const PartsAside ended = setPartRecordsAside(surveyFiles("T:\\FAM"), 4);
  ASSERT_TRUE(ended.status.ok()) << ended.status.error().message;
  EXPECT_EQ(testing::bytesOf(folder / "FAM.MEM"), block(2) + block(3) + emptyMemoBlock() + emptyMemoBlock());
  EXPECT_TRUE(surveyFiles("T:\\FAM").whole());
}

}  // namespace
}  // namespace tolbrix::engine
