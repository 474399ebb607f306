#include "exchange/gd/gd_places.h"

#include <gtest/gtest.h>

#include <map>

namespace tolbrix::exchange::gd {
namespace {

PlaceRecord placeRecord(std::string_view name, std::string_view code) {
  PlaceRecord record;
  record.setText(PlaceField::Name, name);
  record.setText(PlaceField::Code, code);
  return record;
}

TEST(GdPlaces, MarksOfAPlaceNumberSurroundTheRecordsText) {
  const PlaceRecord leiden = placeRecord("Leiden", "ZH");
  const struct {
    std::int32_t number;
    const char* text;
  } cases[] = {{7, "Leiden"}, {10007, "verm. Leiden"}, {20007, "Leiden ?"}, {10001, ""}, {1, ""}, {0, ""},
               {12, ""}};
  for (const auto& [number, text] : cases)
    EXPECT_EQ(placeText(leiden, placeReference(number, 10)).text, text) << number;
  EXPECT_EQ(placeText(leiden, placeReference(7, 10)).code, "ZH");
}

TEST(GdPlaces, TheExportSplitsMarksAndABracketedCode) {
  EXPECT_EQ(splitMark("verm.   Leiden").name, "Leiden");
  EXPECT_EQ(splitMark("verm. Leiden").mark, kUncertainMark);
  EXPECT_EQ(splitMark("Leiden  ?").name, "Leiden");
  EXPECT_EQ(splitMark("verm. Leiden ?").mark, kDoubtfulMark);
  EXPECT_EQ(splitCode("Amsterdam (NH)").text, "Amsterdam");
  EXPECT_EQ(splitCode("Amsterdam (NH)").code, "NH");
  EXPECT_EQ(splitCode("Amsterdam").code, "");
}

TEST(GdPlaces, EachDistinctPlaceIsWrittenOnceInTheOrderOfFirstUse) {
  std::map<std::int32_t, std::string> written;
  PlaceIndex index(
      [&](std::int32_t record, const PlaceRecord& place) { written[record] = place.text(PlaceField::Name); });
  EXPECT_EQ(placeNumber(index, "Leiden", "ZH").number, 2);
  EXPECT_EQ(placeNumber(index, "Delft", "ZH").number, 3);
  EXPECT_EQ(placeNumber(index, "Leiden ?", "ZH").number, 20002);
  EXPECT_EQ(placeNumber(index, "verm. Delft", "ZH").number, 10003);
  EXPECT_EQ(placeNumber(index, "Leiden", "").number, 4);  // another code is another place
  EXPECT_EQ(placeNumber(index, "", "ZH").number, 0);
  EXPECT_EQ(index.lastRecord(), 4);
  EXPECT_EQ(written, (std::map<std::int32_t, std::string>{{2, "Leiden"}, {3, "Delft"}, {4, "Leiden"}}));
}

TEST(GdPlaces, NoPlaceRecordIsHandedOutBeyondWhatAMarkLeavesFree) {
  PlaceIndex index([](std::int32_t, const PlaceRecord&) {});
  for (int i = 2; i <= kLargestPlaceRecord; ++i)
    ASSERT_EQ(placeNumber(index, "P" + std::to_string(i), "").number, i);
  const PlaceNumber full = placeNumber(index, "One too many", "");
  EXPECT_EQ(full.number, 0);
  EXPECT_TRUE(full.refused);
  EXPECT_EQ(placeNumber(index, "P10000", "").number, 10000);  // a known place still has its number
}

}  // namespace
}  // namespace tolbrix::exchange::gd
