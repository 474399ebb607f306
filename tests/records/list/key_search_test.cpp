// The key pieces of the search by sort key: they must sort as the keys of the records do.
#include "records/list/key_search.h"

#include <gtest/gtest.h>

#include "engine/model.h"

namespace tolbrix::records {
namespace {

TEST(KeySearch, TypedValuesBecomeThePiecesOfTheKey) {
  using K = KeyPartKind;
  const struct {
    K kind;
    const char* typed;
    std::string piece;
  } cases[] = {
      {K::Text, "berg", "BERG"},
      {K::Text, "Berg, Jan", std::string("BERG\x02 JAN")},
      {K::Text, "   ", "\xFF"},
      {K::Text, "", ""},
      {K::Surname, "van der Berg", "VANDERBERG"},
      {K::Date, "14-02-1875", std::string("\x01\x1E\x1B\x06", 4)},  // 18750214
      {K::Date, "xx-02-18x5", "\xFF\xFF\xFF\xFF"},
      {K::Date, "  ", "\xFF\xFF\xFF\xFF"},
      {K::Number, "12", std::string("\x01\x00\x00\x00\x00\x00\x01\xD4\xC0", 9)},  // 120000
      {K::Number, "-1", std::string("\x00\xFF\xFF\xFF\xFF\xFF\xFF\xD8\xF0", 9)},
      {K::Number, " ", std::string(9, '\0')},
      {K::DateNumber, "14-02-1875", std::string("\x01\x00\x00\x00\x2B\xA7\xFF\x9A\x60", 9)},  // 18750214
      {K::DateNumber, " ", std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00", 9)},
  };
  for (const auto& [kind, typed, piece] : cases) EXPECT_EQ(keyPiece(kind, typed, false), piece) << typed;
  EXPECT_EQ(keyPiece(K::Surname, "van der Berg", true), "VAN DER BERG")
      << "with prefixes a surname is a text";
}

TEST(KeySearch, TheKeyEndsAtTheFirstEmptyPiece) {
  using K = KeyPartKind;
  EXPECT_EQ(searchKey({K::Surname, K::Text, K::Date}, {"BERG", "JAN", ""}), "BERG\x01JAN\x01");
  EXPECT_EQ(searchKey({K::Surname, K::Text}, {"BERG", ""}), "BERG\x01");
  EXPECT_EQ(searchKey({K::Number, K::Text}, {std::string("\x01\x02", 2), "A"}),
            "\x01\x02"
            "A\x01");
  EXPECT_EQ(searchKey({K::DateNumber, K::Text}, {std::string("\x01\x02", 2), "A"}),
            "\x01\x02"
            "A\x01");
  EXPECT_EQ(searchKey({K::Text}, {""}), "");
}

TEST(KeySearch, DownNeverStepsBeforeTheFirstEntryNorReadsAnEmptyIndex) {
  const struct {
    std::int32_t found, entries;
    bool differs;
    std::int32_t position;
  } cases[] = {{1, 10, true, 1},  {1, 10, false, 1}, {5, 10, true, 4}, {11, 10, false, 10},
               {11, 10, true, 9}, {1, 0, true, 0},   {0, 0, false, 0}};
  for (const auto& [found, entries, differs, position] : cases)
    EXPECT_EQ(nearestPosition(found, entries, differs), position) << found << " of " << entries;
}

TEST(KeySearch, PartsEndAtTheFirstThatNamesNoField) {
  const auto fieldOf = [](std::string_view name) {
    if (name == "Surname") return KeyPart{{}, {}, 3, KeyPartKind::Surname};
    if (name == "BirthDate") return KeyPart{{}, {}, 7, KeyPartKind::Date};
    return KeyPart{};
  };
  const auto parts = keyParts("Surname + [FATHER]BirthDate + UCASE$(Place) + Surname", fieldOf);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].shown, "[FATHER]BirthDate");
  EXPECT_EQ(parts[1].kind, KeyPartKind::Date);
  EXPECT_TRUE(keyParts("SOUNDEX$(Surname)", fieldOf).empty());
  EXPECT_TRUE(keyParts("DVAL(Surname)", fieldOf).empty()) << "DVAL keeps only a date";
  EXPECT_TRUE(keyParts("UCASE$(BirthDate)", fieldOf).empty()) << "a date in capitals is no date";
  EXPECT_EQ(partKindOf(engine::kDate, false), KeyPartKind::Date);
  EXPECT_EQ(partKindOf(engine::kInteger32, false), KeyPartKind::Number);
  EXPECT_EQ(partKindOf(engine::kText, true), KeyPartKind::Surname);
  EXPECT_EQ(partKindOf(engine::kSingle, false), KeyPartKind::Text);
}

// The saved orders wrap their fields in functions that keep each field's place in the order.
TEST(KeySearch, AFieldInsideCapitalsOrDvalIsStillThatField) {
  const auto fieldOf = [](std::string_view name) {
    if (name == "Surname") return KeyPart{{}, {}, 3, KeyPartKind::Surname};
    if (name == "GivenNames") return KeyPart{{}, {}, 4, KeyPartKind::Text};
    if (name == "BirthDate") return KeyPart{{}, {}, 7, KeyPartKind::Date};
    return KeyPart{};
  };
  const auto parts = keyParts("UCASE$([HUSBAND]Surname)+lcase$( GivenNames )+DVAL(BirthDate)", fieldOf);
  const struct {
    const char* shown;
    const char* value;
    int field;
    KeyPartKind kind;
  } expected[] = {{"UCASE$([HUSBAND]Surname)", "[HUSBAND]Surname", 3, KeyPartKind::Text},
                  {"lcase$( GivenNames )", "GivenNames", 4, KeyPartKind::Text},
                  {"DVAL(BirthDate)", "BirthDate", 7, KeyPartKind::DateNumber}};
  ASSERT_EQ(parts.size(), std::size(expected));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].shown, expected[i].shown);
    EXPECT_EQ(parts[i].value, expected[i].value);
    EXPECT_EQ(parts[i].field, expected[i].field);
    EXPECT_EQ(parts[i].kind, expected[i].kind) << expected[i].shown;
  }
}

}  // namespace
}  // namespace tolbrix::records
