#include "exchange/gd/gd_export_fields.h"

#include <gtest/gtest.h>

#include <map>

#include "exchange/gd/gd_import_fields.h"

namespace tolbrix::exchange::gd {
namespace {

struct Export {
  std::map<std::uint8_t, std::string> texts;
  std::map<std::int32_t, PlaceRecord> placeFile;
  PlaceIndex places{[this](std::int32_t r, const PlaceRecord& p) { placeFile[r] = p; }};
  ExportContext context;
  ItemText text() {
    return [this](std::uint8_t n) { return texts.contains(n) ? texts[n] : std::string(); };
  }
  // Items 3 and 4 come from one field, the others each from their own.
  static bool same(std::uint8_t a, std::uint8_t b) { return (a == 3 && b == 4) || (a == 4 && b == 3); }
};

TEST(GdExportFields, MemosGiveOneLineUpToTheirEndMark) {
  EXPECT_EQ(memoText("  first\x1B\rsecond \x1B\x1Arest"), "first second");
  EXPECT_EQ(memoText("no end mark"), "");
  EXPECT_EQ(memoText("first\rsecond\r\nthird\r\x1B\x1A"), "first second third");
  EXPECT_EQ(joinedTexts({"a", "", "b"}), "a b");
}

TEST(GdExportFields, APersonRecordTakesItsItemsAndWarnsOfWhatIsCut) {
  Export e;
  e.context.dateWords = {{"ca.", "voor", "na", "-"}, {"C", "V", "N", "T"}};
  e.context.female = 'V';
  e.texts = {{1, "Jansen"}, {2, "Pieter"}, {3, "Amsterdam (NH)"},      {5, "ca. 1850"}, {6, "Leiden ?"},
             {7, "ZHX"},    {15, "ABC"},   {16, std::string(31, 'l')}, {17, "v"}};
  PersonRecord record;
  const auto warnings = fillPersonRecord(record, e.text(), Export::same, e.places, e.context);
  EXPECT_EQ(record.text(PersonField::NameText1), "Jansen");
  EXPECT_EQ(record.number(PersonField::Place1), 2);
  EXPECT_EQ(e.placeFile[2].text(PlaceField::Code), "NH");
  EXPECT_EQ(record.number(PersonField::Place2), 20003);
  EXPECT_EQ(record.number(PersonField::Year1), 1850);
  EXPECT_EQ(record.text(PersonField::Qualifier1), "C");
  EXPECT_EQ(record.text(PersonField::Sex), "V");
  EXPECT_EQ(record.text(PersonField::ShortText), "AB");
  std::vector<std::uint8_t> warned;
  for (const auto& w : warnings) warned.push_back(w.item);
  EXPECT_EQ(warned, (std::vector<std::uint8_t>{7, 15, 16}));
  EXPECT_EQ(warnings[0].value, "ZHX");
}

TEST(GdExportFields, ARecordExportedAndImportedAgainGivesItsTexts) {
  Export e;
  e.context.dateWords = {{"ca.", "voor", "na", "-"}, {"C", "V", "N", "T"}};
  e.texts = {{1, "Jansen"},     {2, "Pieter"},      {3, "Amsterdam (NH)"}, {5, "15-03-1850"},
             {8, "02-04-1851"}, {11, " 1900-1910"}, {12, "verm. Delft"},   {17, "M"}};
  PersonRecord record;
  ASSERT_TRUE(fillPersonRecord(record, e.text(), Export::same, e.places, e.context).empty());

  ImportContext in;
  in.dateWords = {"ca.", "voor", "na", "-"};
  in.place = [&](std::int32_t number) {
    const PlaceReference ref = placeReference(number, e.places.lastRecord() - 1);
    return placeText(e.placeFile[ref.record], ref);
  };
  const auto none = [] { return std::string(); };
  const std::string links34{3, 4};
  for (const auto& [item, value] : e.texts) {
    const std::string links = item == 3 ? links34 : std::string(1, static_cast<char>(item));
    EXPECT_EQ(fillPersonField(record, links, FieldJoin::Replace, none, in).value.value_or(""), value)
        << int(item);
  }
}

}  // namespace
}  // namespace tolbrix::exchange::gd
