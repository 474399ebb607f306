#include "engine/fields/field_access.h"

#include <gtest/gtest.h>

#include "base/io/file_numbers.h"
#include "base/text/bytes.h"
#include "engine/fields/hand_laid.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::engine {
namespace {

using namespace testing;

class FieldAccess : public ::testing::Test {
 protected:
  FieldAccess() { layOutByHand(); }
  ~FieldAccess() override { CURRENT_GENEALOGY = Genealogy{}; }
};

TEST_F(FieldAccess, StoresAndReadsEveryFieldType) {
  const struct {
    int field;
    const char* value;
    std::string bytes;
    const char* reads;
    std::int32_t number;
  } cases[] = {
      {kFather, "300", base::MKI2(300), "", 300},
      {kMother, "-1", base::MKI2(-1), "", -1},
      {kSurname, "Jansen", "Jansen" + std::string(14, ' '), "Jansen", 0},
      {kBirthPlace, "Rotterdam-Delfshaven", "Rotterdam-", "Rotterdam-", 0},
      {kPublication, "J", "J", "J", 0},
      {kCount16, "-12", base::MKI2(-12), "-12", 0},
      {kCount32, "123456", base::MKL4(123456), "123456", 0},
      {kHeight, "1.75", base::MKL4(0x3FE00000), "1.75", 0},
      {kNotes, "42", base::MKL4(42), "42", 0},
  };
  for (const auto& [field, value, bytes, reads, number] : cases) {
    ASSERT_TRUE(VeldInhoudPut(kPersons, field, value).ok()) << field;
    EXPECT_EQ(bytesOfField(kPersons, field), bytes) << field;
    const FieldValue read = VeldInhoudGet(kPersons, field);
    EXPECT_EQ(read.text, *reads ? std::string(reads) : bytes) << field;
    EXPECT_EQ(read.number, number) << field;
  }
  EXPECT_EQ(TABELRECORD[kPersons].size(), static_cast<std::size_t>(TABEL[kPersons].RECORDLENGTE));
}

// A text field loses only the blanks at its end, however many there are and wherever the last
// other byte lies; a field of blanks alone reads as empty.
TEST_F(FieldAccess, ReadsATextFieldWithoutTheBlanksThatPadIt) {
  const std::string blanks(20, ' ');
  const struct {
    std::string stored;  // the field's 20 bytes
    std::string reads;
  } cases[] = {
      {blanks, ""},
      {"A" + std::string(19, ' '), "A"},
      {std::string(19, ' ') + "Z", std::string(19, ' ') + "Z"},
      {"Jansen  " + std::string(12, ' '), "Jansen"},
      {"Jan" + std::string(9, ' ') + "de Vries", "Jan" + std::string(9, ' ') + "de Vries"},
      {std::string(4, ' ') + "Berg" + std::string(12, ' '), std::string(4, ' ') + "Berg"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
      {"Kl" + std::string(1, '\0') + std::string(17, ' '), "Kl" + std::string(1, '\0')},
      {"Ab\t" + std::string(17, ' '), "Ab\t"},
  };
  const MenuItemType& surname = fieldsOf(kPersons)[kSurname];
  for (const auto& [stored, reads] : cases) {
    TABELRECORD[kPersons].replace(static_cast<std::size_t>(surname.RECORDPOSITIE - 1), stored.size(), stored);
    EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, reads) << stored;
  }
}

TEST_F(FieldAccess, GivesTheRecordNumberAndNothingForFieldZero) {
  TABEL[kPersons].RECORDNUMMER = 17;
  EXPECT_EQ(VeldInhoudGet(kPersons, kNumber).text, "17");
  EXPECT_EQ(VeldInhoudGet(kPersons, kNumber).number, 17);
  EXPECT_TRUE(VeldInhoudPut(kPersons, kNumber, "99").ok());
  EXPECT_EQ(VeldInhoudGet(kPersons, kNumber).number, 17) << "the record number is never stored";
  TABEL[kPersons].RECORDNUMMER = 0;
  EXPECT_EQ(VeldInhoudGet(kPersons, kNumber).text, "");
  EXPECT_EQ(VeldInhoudGet(kPersons, 0).text, "");
  EXPECT_EQ(VeldInhoudGet(kRelations, 0).text, "");
  EXPECT_EQ(VeldInhoudGet(kPersons, -3).text, std::string(2, '\0'))
      << "a relation field asked of the persons";
}

TEST_F(FieldAccess, ReachesRelationFieldsByTheirNegativeNumbers) {
  ASSERT_TRUE(VeldInhoudPut(kRelations, -kHusband, "12").ok());
  ASSERT_TRUE(VeldInhoudPut(kRelations, -kCivilDate, "01-05-1901").ok());
  EXPECT_EQ(VeldInhoudGet(kRelations, -kHusband).number, 12);
  EXPECT_EQ(VeldInhoudGet(kRelations, kHusband).number, 12);
  EXPECT_EQ(VeldInhoudGet(kRelations, -kCivilDate).text, "01-05-1901");
}

TEST_F(FieldAccess, RefusesRecordNumbersThatShortPointersCannotHold) {
  const std::string before = TABELRECORD[kPersons];
  EXPECT_EQ(VeldInhoudPut(kPersons, kFather, "32768").outcome, FieldWrite::PointerTooLarge);
  EXPECT_EQ(VeldInhoudPut(kRelations, -kWife, "65535").outcome, FieldWrite::PointerTooLarge);
  EXPECT_EQ(TABELRECORD[kPersons], before);
  EXPECT_TRUE(VeldInhoudPut(kPersons, kFather, "32767").ok());

  layOutByHand(true);
  ASSERT_TRUE(VeldInhoudPut(kPersons, kFather, "1000000").ok());
  EXPECT_EQ(bytesOfField(kPersons, kFather), base::MKL4(1000000));
  EXPECT_EQ(VeldInhoudGet(kPersons, kFather).number, 1000000);
}

TEST_F(FieldAccess, NeverWritesOutsideTheRecord) {
  fieldsOf(kPersons)[kSurname].RECORDPOSITIE = TABEL[kPersons].RECORDLENGTE - 5;
  fieldsOf(kPersons)[kCount32].RECORDPOSITIE = 0;
  const std::string before = TABELRECORD[kPersons];
  EXPECT_EQ(VeldInhoudPut(kPersons, kSurname, "Jansen").outcome, FieldWrite::OutsideRecord);
  EXPECT_EQ(VeldInhoudPut(kPersons, kCount32, "5").outcome, FieldWrite::OutsideRecord);
  EXPECT_EQ(VeldInhoudPut(kPersons, 300, "5").outcome, FieldWrite::Stored);
  EXPECT_EQ(TABELRECORD[kPersons], before);
  EXPECT_EQ(VeldInhoudGet(kPersons, 300).text, "");
}

TEST_F(FieldAccess, ShowsNamesAndDatesAsTheDisplayOptionsSay) {
  ASSERT_TRUE(VeldInhoudPut(kPersons, kGivenNames, "  Jan Pieter Klaas").ok());
  ASSERT_TRUE(VeldInhoudPut(kPersons, kDeath, "05-03-1850").ok());
  const struct {
    std::int16_t options;
    int field;
    const char* shown;
  } cases[] = {
      {0, kGivenNames, "  Jan Pieter Klaas"},
      {kFirstGivenNameOnly, kGivenNames, "Jan"},
      {kGivenNameInitials, kGivenNames, "J.P.K."},
      {kFirstGivenNameOnly | kGivenNameInitials, kGivenNames, "Jan P.K."},
      {0, kDeath, "05-03-1850"},
  };
  for (const auto& [options, field, shown] : cases) {
    WEERGAVEOPTIES = options;
    EXPECT_EQ(VeldInhoudGet(kPersons, field).text, shown) << options;
  }
}

TEST_F(FieldAccess, ShowsAReplacementInPlaceOfAnEmptyField) {
  fieldsOf(kPersons)[kBirth].VERVANGVELD = kBaptism;
  fieldsOf(kPersons)[kBirthPlace].VERVANGVELD = kBaptismPlace;
  fieldsOf(kPersons)[kBirthPlace].VERVANGKETEN = kBirth;
  ASSERT_TRUE(VeldInhoudPut(kPersons, kBaptism, "07-03-1850").ok());
  ASSERT_TRUE(VeldInhoudPut(kPersons, kBaptismPlace, "Leiden").ok());
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirth).text, "") << "replacements are off";
  WEERGAVEOPTIES = kPersonReplacements;
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirth).text, "07-03-1850");
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirthPlace).text, "Leiden");

  ASSERT_TRUE(VeldInhoudPut(kPersons, kBirth, "05-03-1850").ok());
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirth).text, "05-03-1850");
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirthPlace).text, "") << "the place goes with the date it belongs to";
  WEERGAVEOPTIES = kRelationReplacements;
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirthPlace).text, "");
}

TEST_F(FieldAccess, FollowsAReplacementChainForTenStepsAtMost) {
  // Fields 20 to 31 are empty texts, each replaced by the next; only the last has contents.
  std::int32_t at = TABEL[kPersons].RECORDLENGTE + 1;
  for (int field = 20; field <= 31; ++field) {
    define(kPersons, field, kText, 3, at);
    fieldsOf(kPersons)[static_cast<std::size_t>(field)].VERVANGVELD = field < 31 ? field + 1 : 20;
  }
  TABEL[kPersons].RECORDLENGTE = at - 1;
  TABELRECORD[kPersons].resize(static_cast<std::size_t>(at - 1), ' ');
  ASSERT_TRUE(VeldInhoudPut(kPersons, 30, "ten").ok());
  ASSERT_TRUE(VeldInhoudPut(kPersons, 31, "end").ok());
  WEERGAVEOPTIES = kPersonReplacements;
  EXPECT_EQ(VeldInhoudGet(kPersons, 20).text, "ten");
  EXPECT_EQ(VeldInhoudGet(kPersons, 21).text, "ten");
  ASSERT_TRUE(VeldInhoudPut(kPersons, 30, "").ok());
  EXPECT_EQ(VeldInhoudGet(kPersons, 20).text, "") << "the eleventh step is not taken";
  EXPECT_EQ(VeldInhoudGet(kPersons, 22).text, "end");
}

// Reading keeps a layout of each table; whatever changes the definition or the table's roles
// between two reads, the second read follows the definition as it stands.
TEST_F(FieldAccess, FollowsTheDefinitionWhenItChanges) {
  ASSERT_TRUE(VeldInhoudPut(kRelations, -kHusband, "12").ok());
  ASSERT_EQ(VeldInhoudGet(kRelations, -kHusband).number, 12);
  const std::int32_t husband = BESTAND.VELDMAN;
  BESTAND.VELDMAN = 0;
  EXPECT_EQ(VeldInhoudGet(kRelations, -kHusband).number, 0) << "no longer the husband's pointer";
  BESTAND.VELDMAN = husband;
  EXPECT_EQ(VeldInhoudGet(kRelations, -kHusband).number, 12) << "the husband's pointer again";

  ASSERT_TRUE(VeldInhoudPut(kPersons, kSurname, "Jansen").ok());
  ASSERT_TRUE(VeldInhoudPut(kPersons, kBirthPlace, "Rotterdam").ok());
  ASSERT_TRUE(VeldInhoudPut(kPersons, kCount16, "300").ok());
  ASSERT_TRUE(VeldInhoudPut(kPersons, kBaptism, "07-03-1850").ok());
  ASSERT_EQ(VeldInhoudGet(kPersons, kSurname).text, "Jansen");
  MenuItemType& surname = fieldsOf(kPersons)[kSurname];
  const MenuItemType& place = fieldsOf(kPersons)[kBirthPlace];
  const MenuItemType& count = fieldsOf(kPersons)[kCount16];

  surname.RECORDPOSITIE = place.RECORDPOSITIE;
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, "Rotterdam") << "moved";
  surname.VELDLENGTE = 3;
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, "Rot") << "shortened";
  surname.RECORDPOSITIE = count.RECORDPOSITIE;
  surname.VELDLENGTE = 2;
  surname.VELDTYPE = kInteger16;
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, "300") << "of another type";

  BESTAND.VELDVADER = kSurname;
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).number, 300) << "a pointer by its role";
  BESTAND.LONGPOINTERS = true;
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text.size(), 4U) << "pointers of four bytes";
  TABEL[kPersons].VELDRECORDNUMMER = kSurname;
  TABEL[kPersons].RECORDNUMMER = 17;
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, "17") << "the record number by its role";

  WEERGAVEOPTIES = kPersonReplacements;
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirth).text, "");
  fieldsOf(kPersons)[kBirth].VERVANGVELD = kBaptism;
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirth).text, "07-03-1850") << "a replacement given";

  // Another genealogy made current, then this one again.
  Genealogy kept = std::move(CURRENT_GENEALOGY);
  layOutByHand();
  ASSERT_TRUE(VeldInhoudPut(kPersons, kSurname, "Bakker").ok());
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, "Bakker");
  CURRENT_GENEALOGY = std::move(kept);
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, "17");
  EXPECT_EQ(VeldInhoudGet(kPersons, kBirthPlace).text, "Rotterdam");
}

TEST_F(FieldAccess, FindsFieldsByAnyOfTheirNames) {
  const auto entry = [](std::int16_t number, const std::string& name) {
    return base::MKI2(number) + "\xFF" + name + "\xFF";
  };
  CURRENT_GENEALOGY.veldNaamIndex = entry(5, "NAAM") + entry(5, "SURNAME") + entry(-3, "VROUW") +
                                    entry(-1,
                                          "\x8E"
                                          "CHTE") +
                                    entry(8, "NAAM");
  const struct {
    const char* name;
    int number;
  } cases[] = {{"naam", 5},
               {"  Surname ", 5},
               {"vrouw", -3},
               {"\x84"
                "chte",
                -1},
               {"NAA", 0},
               {"  ", 0},
               {"", 0}};
  for (const auto& [name, number] : cases) EXPECT_EQ(VeldNummer(name), number) << name;
}

class MemoFields : public FieldAccess {
 protected:
  MemoFields() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    folder.write("T.MEM", "");
    BESTAND.MEMOFILENUMMER = base::OpenenBestand("T:\\T.MEM", "B", "RW", "");
  }
  ~MemoFields() override {
    closeMemoFile();
    platform::Drives::instance().reload();
  }
  ::tolbrix::testing::TempFolder folder;
};

TEST_F(MemoFields, WritesMemoTextsThroughTheField) {
  ASSERT_GT(BESTAND.MEMOFILENUMMER, 0);
  ASSERT_TRUE(VeldInhoudPut(kPersons, kNotes, "Baker in Leiden\rMoved to Delft", kWriteMemoText).ok());
  EXPECT_EQ(bytesOfField(kPersons, kNotes), base::MKL4(1));
  EXPECT_EQ(VeldInhoudGet(kPersons, kNotes).text, "1");
  EXPECT_EQ(VeldInhoudGet(kPersons, kNotes, kReadMemoText).text, "Baker in Leiden\rMoved to Delft\x1b\x1a");
  EXPECT_EQ(VeldInhoudGet(kPersons, kNotes, kReadMemoText | kWithoutMemoEnd).text,
            "Baker in Leiden\rMoved to Delft");
  EXPECT_EQ(VeldInhoudGet(kPersons, kNotes, kReadMemoText | kWithoutMemoEnd, 1).text,
            "Baker in Leiden\rMoved to D");

  ASSERT_TRUE(VeldInhoudPut(kPersons, kNotes, "", kWriteMemoText).ok());
  EXPECT_EQ(bytesOfField(kPersons, kNotes), base::MKL4(-1));
  EXPECT_EQ(VeldInhoudGet(kPersons, kNotes, kReadMemoText | kWithoutMemoEnd).text, "");

  closeMemoFile();
  const std::string before = TABELRECORD[kPersons];
  const FieldWritten refused = VeldInhoudPut(kPersons, kNotes, "lost?", kWriteMemoText);
  EXPECT_EQ(refused.outcome, FieldWrite::MemoNotWritten);
  EXPECT_FALSE(refused.failure.empty());
  EXPECT_EQ(TABELRECORD[kPersons], before);
}

}  // namespace
}  // namespace tolbrix::engine
