#include "exchange/gd/gd_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolbrix::exchange::gd {
namespace {

TEST(GdRecords, NumbersAreLittleEndianAndTextsAreCutAndPaddedWithNuls) {
  PersonRecord person;
  person.setNumber(PersonField::DayMonth1, 87);
  EXPECT_EQ(person.bytes()[57], 0x57);
  EXPECT_EQ(person.bytes()[58], 0x00);
  person.setNumber(PersonField::Relations, -5, 2);  // relation 3 at offset 88
  EXPECT_EQ(person.bytes()[88], 0xFB);
  EXPECT_EQ(person.bytes()[89], 0xFF);
  EXPECT_EQ(person.number(PersonField::Relations, 2), -5);

  person.setText(PersonField::NameText1, "Abcdefghijklmnopqrstuvwxyz0");  // 27 characters into 25
  EXPECT_EQ(person.raw(PersonField::NameText1), "Abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(person.bytes()[25], 0);  // name text 2 untouched
  person.setText(PersonField::ShortText, "X");
  EXPECT_EQ(person.raw(PersonField::ShortText), std::string("X\0", 2));
}

TEST(GdRecords, ReadTextsLoseTrailingBlanksAndNulsButKeepLeadingBlanks) {
  std::vector<std::uint8_t> bytes(PlaceLayout::kLength, 0);
  const std::string name = "  Leiden   ";
  std::copy(name.begin(), name.end(), bytes.begin() + 2);
  const PlaceRecord place = PlaceRecord::fromBytes(bytes);
  EXPECT_EQ(place.text(PlaceField::Name), "  Leiden");
  EXPECT_EQ(place.text(PlaceField::Code), "");
}

TEST(GdRecords, TheDeletionMarkSharesTheFirstQualifierByte) {
  PersonRecord person;
  person.setText(PersonField::NameText1, "Jansen");
  EXPECT_FALSE(isMarkedDeleted(person));
  person.setText(PersonField::Qualifier1, "Z");
  EXPECT_TRUE(isMarkedDeleted(person));
  RelationRecord relation;
  relation.setText(RelationField::Qualifier1, "Z");
  EXPECT_EQ(relation.bytes()[16], 'Z');
  EXPECT_TRUE(isMarkedDeleted(relation));
}

TEST(GdRecords, CountsFollowTheHeaderWithinWhatTheFileHolds) {
  const struct {
    const char* what;
    CountFinding found;
    std::int32_t count;
    bool disagrees, lowered;
  } cases[] = {
      {"place count 0, 270 bytes", placeCount(0, 270), 9, false, false},
      {"place count 5, 7 records", placeCount(5, 7 * 27), 5, true, false},
      {"place count 5, no whole records", placeCount(5, 7 * 27 + 3), 5, false, false},
      {"place count 0, no whole records", placeCount(0, 100), 0, false, false},
      {"place count past the file", placeCount(20, 5 * 27), 4, false, true},
      {"negative place count", placeCount(-3, 5 * 27), 0, false, true},
      {"remark count 0, 960 bytes", remarkCount(0, 960), 10, false, false},
      {"remark count 8, 10 records", remarkCount(8, 960), 8, true, false},
      {"remark count past the file", remarkCount(30, 960), 10, false, true},
      {"person count as it stands", dataRecordCount(3, 4 * 128, 128), 3, false, false},
      {"person count past the file", dataRecordCount(300, 4 * 128, 128), 3, false, true},
      {"negative relation count", dataRecordCount(-1, 4 * 64, 64), 0, false, true},
      {"empty relation file", dataRecordCount(2, 0, 64), 0, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.found.count, c.count) << c.what;
    EXPECT_EQ(c.found.disagrees, c.disagrees) << c.what;
    EXPECT_EQ(c.found.lowered, c.lowered) << c.what;
  }
}

TEST(GdRecords, HeadersCarryTheirCountsAndVersion) {
  EXPECT_EQ(personHeader(12).number(PersonField::Place1), 12);
  EXPECT_EQ(personHeader(12).number(PersonField::DayMonth1), 87);
  EXPECT_EQ(relationHeader(4).number(RelationField::Husband), 4);
  EXPECT_EQ(relationHeader(4).number(RelationField::DayMonth0), 87);
  const PlaceRecord place = placeHeader(300);
  EXPECT_EQ(int16At(place.bytes(), 0), 300);
  EXPECT_EQ(place.text(PlaceField::Name), "87");
  const RemarkRecord remark = remarkHeader(40);
  EXPECT_EQ(remark.number(RemarkField::Kind), 40);
  EXPECT_EQ(remark.number(RemarkField::Owner), 39);
  EXPECT_EQ(remark.number(RemarkField::FirstLine), 41);
  EXPECT_EQ(remark.number(RemarkField::NextLine), 87);
  EXPECT_EQ(remark.number(RemarkField::NextBlock), 0);
  EXPECT_EQ(remark.text(RemarkField::Line), "GENS DATA");
}

}  // namespace
}  // namespace tolbrix::exchange::gd
