// The keywords that read other records, worked out over a real genealogy on disk.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <tuple>
#include <vector>

#include "base/io/settings.h"
#include "engine/fields/display_state.h"
#include "expr/eval/evaluator.h"
#include "family_fixture.h"

namespace tolbrix::expr {
namespace {

using testing::FamilyGenealogy;
using namespace testing;  // the family's record numbers

struct Case {
  std::int32_t record;
  std::string_view source, value;
};

// Turns the birth and death places and the sex into a 16-bit and a 32-bit whole number and a
// single, so that every kind of number field has one; false when the genealogy lacks them.
bool placesAndSexAsNumbers() {
  auto& persons = engine::fieldsOf(engine::kPersons);
  const int birthPlace = engine::VeldNummer("BirthPlace"), deathPlace = engine::VeldNummer("DeathPlace"),
            sex = engine::VeldNummer("Sex");
  if (birthPlace * deathPlace * sex == 0) return false;
  for (const auto& [number, type, length] : {std::tuple{birthPlace, engine::kInteger16, 2},
                                             {deathPlace, engine::kInteger32, 4},
                                             {sex, engine::kSingle, 4}}) {
    persons[static_cast<std::size_t>(number)].VELDTYPE = type;
    persons[static_cast<std::size_t>(number)].VELDLENGTE = length;
  }
  return true;
}

TEST_F(FamilyGenealogy, ChildrenAreListedByBirthDate) {
  const Case cases[] = {
      {kJan, "CHILD$(0, \", \", GivenNames)", "Willem, Hendrik"},
      {kWillem, "CHILD$(0, \", \", GivenNames)", "Kees, Klaas, Trijntje"},
      {kJohanna, "CHILD$(0, \", \", GivenNames)", "Kees, Klaas, Trijntje"},
      {kWillem, "CHILD$(2, \", \", GivenNames)", "Klaas"},
      {kWillem, "CHILD$(4, \", \", GivenNames)", ""},
      {kMaria, "CHILD$(2, \", \", GivenNames)", ""},
      {kHendrik, "CHILD$(0, \", \", GivenNames)", ""},
      {kWillem, "CHILD$(0, \"/\", BirthDate) + \" \" + GivenNames",
       "12-04-1902/12-04-1902/03-03-1905 Willem"},
  };
  for (const auto& [record, source, value] : cases) {
    readPerson(record);
    EXPECT_EQ(text(source), value) << record << ": " << source;
  }
}

TEST_F(FamilyGenealogy, ChildrenOfAMarriageAreThoseOfTheCouple) {
  const Case cases[] = {
      {kJanAndAnna, "CHILD$(0, \", \", GivenNames)", "Hendrik"},
      {kJanAndMaria, "CHILD$(0, \", \", GivenNames)", "Willem"},
      {kWillemAndJohanna, "CHILD$(0, \", \", GivenNames)", "Kees, Klaas, Trijntje"},
  };
  for (const auto& [record, source, value] : cases) {
    readMarriage(record);
    EXPECT_EQ(text(source, kRelationContext), value) << record;
    readPerson(kJan);
    EXPECT_EQ(text(source, kRelationContext), value) << record << " with another person in the buffer";
  }
  readMarriage(0);
  readPerson(kGerrit);
  EXPECT_EQ(text("CHILD$(0, \", \", GivenNames)", kRelationContext), "") << "a marriage with neither partner";
}

TEST_F(FamilyGenealogy, PartnersAreListedByMarriageDateWithTheirMarriage) {
  const Case cases[] = {
      {kJan, "PARTNER$(0, \" & \", GivenNames)", "Maria & Anna"},
      {kJan, "PARTNER$(0, \"; \", GivenNames + \" \" + CivilDate + \" \" + CivilPlace)",
       "Maria 01-05-1874 Delft; Anna 15-06-1892 Leiden"},
      {kJan, "PARTNER$(2, \" & \", GivenNames)", "Anna"},
      {kAnna, "PARTNER$(0, \" & \", GivenNames + \" \" + Surname)", "Jan Berg"},
      {kGerrit, "PARTNER$(0, \" & \", GivenNames)", ""},
  };
  for (const auto& [record, source, value] : cases) {
    readPerson(record);
    readMarriage(kPieterAndGrietje);
    EXPECT_EQ(text(source), value) << record << ": " << source;
    EXPECT_EQ(engine::TABEL[engine::kPersons].RECORDNUMMER, record) << "the person buffer is put back";
    EXPECT_EQ(engine::TABEL[engine::kRelations].RECORDNUMMER, kPieterAndGrietje) << "and the marriage buffer";
  }
}

TEST_F(FamilyGenealogy, AncestorsAreNumberedFromTheCurrentPerson) {
  const Case cases[] = {
      {kKees, "ANCESTOR$(1, GivenNames)", "Kees"},
      {kKees, "ANCESTOR$(2, GivenNames)", "Willem"},
      {kKees, "ANCESTOR$(3, GivenNames)", "Johanna"},
      {kKees, "ANCESTOR$(4, GivenNames)", "Jan"},
      {kKees, "ANCESTOR$(5, GivenNames)", "Maria"},
      {kKees, "ANCESTOR$(6, GivenNames)", "Pieter"},
      {kKees, "ANCESTOR$(7, GivenNames)", "Grietje"},
      {kKees, "ANCESTOR$(8, GivenNames)", ""},
      {kKees, "ANCESTOR$(0, GivenNames)", ""},
      // The ancestor's own marriage: that of the couple the walk passed through.
      {kKees, "ANCESTOR$(2, CivilDate)", "10-05-1900"},
      {kKees, "ANCESTOR$(4, CivilDate + \" \" + CivilPlace)", "01-05-1874 Delft"},
      {kHendrik, "ANCESTOR$(2, CivilDate + \" \" + CivilPlace)", "15-06-1892 Leiden"},
      {kKees, "ANCESTOR$(6, GivenNames) + \" \" + GivenNames", "Pieter Kees"},
  };
  for (const auto& [record, source, value] : cases) {
    readPerson(record);
    EXPECT_EQ(text(source), value) << record << ": " << source;
  }
}

TEST_F(FamilyGenealogy, ChildrenAndMarriagesAreCounted) {
  const Case persons[] = {
      {kJan, "CHILDREN", "2"},     {kWillem, "CHILDREN", "3"}, {kJohanna, "CHILDREN", "3"},
      {kGerrit, "CHILDREN", "0"},  {kJan, "MARRIAGES", "2"},   {kAnna, "MARRIAGES", "1"},
      {kGerrit, "MARRIAGES", "0"}, {kKees, "MARRIAGES", "0"},
  };
  for (const auto& [record, source, value] : persons) {
    readPerson(record);
    EXPECT_EQ(number(source), value) << record << ": " << source;
  }
  const Case marriages[] = {
      {kJanAndAnna, "CHILDREN", "1"},
      {kWillemAndJohanna, "CHILDREN", "3"},
      {kJanAndAnna, "MARRIAGES", "1"},
  };
  for (const auto& [record, source, value] : marriages) {
    readMarriage(record);
    EXPECT_EQ(number(source, kRelationContext), value) << record << ": " << source;
  }
  readPerson(0);
  EXPECT_EQ(number("MARRIAGES"), "0");
  EXPECT_EQ(number("CHILDREN"), "0");
}

// A text whose items name the same relative one after another gives what its items give one
// by one, each loading its own relatives, whatever stands between them; and the person is back.
TEST_F(FamilyGenealogy, ARelativeKeptOverItemsGivesWhatEachItemGivesAlone) {
  const std::vector<std::vector<std::string_view>> texts = {
      {"[FATHER]GivenNames", "\" \"", "[FATHER]Surname"},
      {"[FATHER]GivenNames", "[FATHER]GivenNames", "[FATHER]BirthDate"},
      {"[FATHER]GivenNames", "GivenNames", "[FATHER]Surname"},
      {"[FATHER]GivenNames", "[MOTHER]GivenNames", "[FATHER]GivenNames"},
      {"[FATHER]GivenNames", "[FATHER][MOTHER]GivenNames", "[FATHER]Surname"},
      {"[FATHER][FATHER]GivenNames", "\"-\"", "[FATHER][FATHER]BirthDate", "[FATHER]GivenNames"},
      {"[FATHER]GivenNames", "ANCESTOR$(3, GivenNames)", "[FATHER]Surname"},
      {"[FATHER]GivenNames", "[FATHER]ANCESTOR$(2, GivenNames)", "[FATHER]Surname"},
      {"[FATHER]GivenNames(2-3)", "[FATHER]GivenNames", "[FATHER]Surname(\"e\"-)"},
      {"[FATHER]GivenNames", "TRIM$([FATHER]Surname + \" \" + GivenNames)", "[FATHER]Surname"},
      {"[FATHER]GivenNames", "STR$(1/0)", "[FATHER]Surname"},
      {"[MOTHER]Surname", "STR$([MOTHER]Father)", "[MOTHER]Surname"},
  };
  for (const std::int32_t person : {kKees, kWillem, kGerrit}) {
    for (const auto& items : texts) {
      std::string joined, expected;
      for (const std::string_view item : items) {
        readPerson(person);
        const std::string alone = text(item);
        if (expected != "<fails>") expected = alone == "<fails>" ? alone : expected + alone;
        joined += (joined.empty() ? "" : " + ") + std::string(item);
      }
      readPerson(person);
      EXPECT_EQ(text(joined), expected) << person << ": " << joined;
      EXPECT_EQ(engine::TABEL[engine::kPersons].RECORDNUMMER, person) << joined;
      EXPECT_EQ(text("GivenNames"), text("GivenNames + \"\"")) << joined;
    }
  }
  readMarriage(kWillemAndJohanna);
  readPerson(kKees);
  EXPECT_EQ(text("[HUSBAND]GivenNames + \" \" + [HUSBAND]Surname + \" x \" + [WIFE]GivenNames + "
                 "[WIFE]Surname(2-3)",
                 kRelationContext),
            "Willem Berg x Johannaak");
  EXPECT_EQ(engine::TABEL[engine::kPersons].RECORDNUMMER, kKees);
}

// A number field read from its bytes gives what its text gives, field by field: pointers,
// record numbers, texts, and the whole numbers and singles that other fields are turned into
// here, over every record, hidden or not, with replacement fields shown or not.
TEST_F(FamilyGenealogy, ANumberFieldGivesWhatItsTextGives) {
  const auto throughText = [](int table, int field) -> std::optional<base::FixedPoint> {
    const int signedField = table == engine::kPersons ? field : -field;
    const engine::FieldValue value = engine::VeldInhoudGet(table, signedField);
    const bool pointer =
        table == engine::kPersons
            ? field == engine::BESTAND.VELDVADER || field == engine::BESTAND.VELDMOEDER
            : field == std::abs(engine::BESTAND.VELDMAN) || field == std::abs(engine::BESTAND.VELDVROUW);
    if (pointer) return value.number == 0 ? std::nullopt : std::optional(base::Int32NaarFix(value.number));
    if (value.text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    return base::TekstNaarFix(value.text);
  };
  ASSERT_TRUE(placesAndSexAsNumbers());
  for (const std::int16_t options :
       {std::int16_t{0}, std::int16_t{engine::kPersonReplacements | engine::kRelationReplacements}}) {
    const engine::ScopedDisplayOptions shown(options);
    for (const std::int32_t limit : {static_cast<std::int32_t>(engine::kPrivacyShowAll), 40}) {
      const engine::ScopedPrivacyLimit privacy(limit);
      for (const int table : {engine::kPersons, engine::kRelations}) {
        const auto records = table == engine::kPersons ? std::size(kFamily) : std::size(kMarriages);
        for (std::int32_t record = 0; record <= static_cast<std::int32_t>(records); ++record) {
          engine::RecordLees(table, record);
          for (int f = 1; f < static_cast<int>(engine::fieldsOf(table).size()); ++f) {
            if ((engine::fieldsOf(table)[static_cast<std::size_t>(f)].VELDSTATUS & eval::kAbsentField) != 0)
              continue;
            EXPECT_EQ(eval::fieldNumber(table, f), throughText(table, f))
                << table << " " << record << " " << f << " " << options << " " << limit;
          }
        }
      }
    }
  }
}

// A relative's pointer is read in place where the record is shown; it must give what the field
// read past privacy gives, over every record, hidden or not, with replacement fields shown or not.
TEST_F(FamilyGenealogy, APointerGivesWhatTheFieldReadPastPrivacyGives) {
  using engine::BESTAND;
  for (const std::int16_t options :
       {std::int16_t{0}, std::int16_t{engine::kPersonReplacements | engine::kRelationReplacements}}) {
    const engine::ScopedDisplayOptions shown(options);
    for (const std::int32_t limit : {static_cast<std::int32_t>(engine::kPrivacyShowAll), 40, 0}) {
      const engine::ScopedPrivacyLimit privacy(limit);
      for (const int table : {engine::kPersons, engine::kRelations}) {
        const auto records = table == engine::kPersons ? std::size(kFamily) : std::size(kMarriages);
        const auto pointers = table == engine::kPersons ? std::array{BESTAND.VELDVADER, BESTAND.VELDMOEDER}
                                                        : std::array{BESTAND.VELDMAN, BESTAND.VELDVROUW};
        for (std::int32_t record = 0; record <= static_cast<std::int32_t>(records); ++record) {
          engine::RecordLees(table, record);
          for (const std::int32_t pointer : pointers)
            EXPECT_EQ(eval::pointerField(table, pointer),
                      engine::VeldInhoudGet(table, pointer, engine::kUnmasked).number)
                << table << " " << record << " " << pointer << " " << options << " " << limit;
        }
      }
    }
  }
}

// CONTENTS takes a number field's number as it stands; it must give what VAL gives of the text
// CONTENTS$ reads, and fill and fail alike: for every field of every record, with fields turned
// into whole numbers and singles, past privacy, and for arguments that name no field.
TEST_F(FamilyGenealogy, ContentsGivesWhatValOfItsTextGives) {
  ASSERT_TRUE(placesAndSexAsNumbers());
  const auto both = [this](const std::string& arguments) {
    VELDGEVULD = false;
    const std::string direct = number("CONTENTS(" + arguments + ")");
    const bool directFilled = VELDGEVULD;
    VELDGEVULD = false;
    const std::string throughText = number("VAL(CONTENTS$(" + arguments + ") + \"\")");
    EXPECT_EQ(direct, throughText) << arguments;
    EXPECT_EQ(directFilled, VELDGEVULD) << arguments;
  };
  const engine::ScopedPrivacyLimit privacy(40);
  for (const int table : {engine::kPersons, engine::kRelations}) {
    const auto records = table == engine::kPersons ? std::size(kFamily) : std::size(kMarriages);
    for (std::int32_t record = 0; record <= static_cast<std::int32_t>(records); ++record) {
      engine::RecordLees(table, record);
      for (int f = 0; f <= static_cast<int>(engine::fieldsOf(table).size()); ++f)
        both(std::to_string(f) + ", " + std::to_string(table));
    }
  }
  readPerson(kKees);
  for (const std::string arguments :
       {"1, 0", "1, 3", "1, -1", "1/0, 1", "1, 1/0", "Father, 1", "Father + 1, 1"})
    both(arguments);
  // Singles with a fraction, and beyond what a whole number's digits are written for.
  const int sex = field("Sex");
  for (const std::string_view single : {"2.5", "-0.125", "3e9", "1e12", "-7"}) {
    ASSERT_TRUE(engine::VeldInhoudPut(engine::kPersons, sex, single).ok()) << single;
    both(std::to_string(sex) + ", 1");
  }
}

TEST_F(FamilyGenealogy, RelativePrefixesReadTheRelative) {
  const Case persons[] = {
      {kKees, "[FATHER]GivenNames", "Willem"},
      {kKees, "[MOTHER]Surname + \", \" + [MOTHER]GivenNames", "Bakker, Johanna"},
      {kKees, "[FATHER][MOTHER]GivenNames", "Maria"},
      {kKees, "[MOTHER][FATHER]BirthDate", "01-02-1848"},
      {kKees, "[FATHER]GivenNames + \" \" + GivenNames", "Willem Kees"},
      {kGerrit, "[FATHER]GivenNames", ""},
  };
  for (const auto& [record, source, value] : persons) {
    readPerson(record);
    EXPECT_EQ(text(source), value) << record << ": " << source;
    EXPECT_EQ(engine::TABEL[engine::kPersons].RECORDNUMMER, record);
  }
  readPerson(kKees);
  EXPECT_EQ(number("[FATHER]Father"), "1");
  EXPECT_EQ(number("[FATHER]Father + [MOTHER]Mother"), "6");
  EXPECT_EQ(holds("[FATHER][FATHER]GivenNames = \"Jan\""), "true");
  readMarriage(kWillemAndJohanna);
  EXPECT_EQ(text("[HUSBAND]GivenNames + \" x \" + [WIFE]GivenNames", kRelationContext), "Willem x Johanna");
  EXPECT_EQ(text("[WIFE]BirthDate", kRelationContext), "22-08-1878");
}

TEST_F(FamilyGenealogy, PrivacyLevelsComeFromTheRecordAndTheLimitHidesAbove) {
  const struct {
    std::int32_t record;
    int ageLimit;
    std::string_view level;
  } cases[] = {
      {kJan, 100, "20"},       // published
      {kMaria, 100, "30"},     // died
      {kHendrik, 100, "40"},   // born 128 years ago
      {kHendrik, 150, "60"},   // younger than the age limit
      {kTrijntje, 100, "80"},  // not to be published
      {kGerrit, 100, "50"},    // nothing known
  };
  for (const auto& [record, ageLimit, level] : cases) {
    base::PRIVACYLEEFTIJD = ageLimit;
    readPerson(kKees);
    EXPECT_EQ(number("PRIV_STATUS(" + std::to_string(record) + ", 1)"), level) << record;
    EXPECT_EQ(text("GivenNames"), "Kees") << "the buffer is put back";
  }
  base::PRIVACYLEEFTIJD = 100;
  readPerson(kTrijntje);
  EXPECT_EQ(number("PRIV_STATUS(0, 1)"), "80") << "the record in the buffer";
  EXPECT_EQ(number("PRIV_STATUS(9, 3)"), "0") << "no such table";
  readMarriage(kJanAndAnna);
  EXPECT_EQ(number("PRIV_STATUS(0, 2)"), "30") << "a marriage has the higher level of its partners";

  base::PRIVACYINSTELLING = 40;
  EXPECT_EQ(number("PRIV_RESTRICTION(9, 1)"), "-1");
  EXPECT_EQ(number("PRIV_RESTRICTION(10, 1)"), "0");

  const engine::ScopedPrivacyLimit limit(40);
  readPerson(kTrijntje);
  EXPECT_EQ(text("Surname + \"|\" + GivenNames"), "(private)|");
  EXPECT_EQ(text("CONTENTS$(FIELDNUMBER(\"GivenNames\", 1), 1)"), "Trijntje") << "read past privacy";
  EXPECT_EQ(number("PRIV_STATUS(0, 1)"), "80") << "the level is told even when the record is hidden";
  EXPECT_EQ(RecordTekst(engine::kPersons, kTrijntje, 40), "(private),  [9]");
  readPerson(kKees);
  EXPECT_EQ(text("Surname + \"|\" + GivenNames"), "Berg|Kees");
}

TEST_F(FamilyGenealogy, ARecordIsShownAsSurnameAndGivenNames) {
  readPerson(kJan);
  const struct {
    std::int32_t record;
    int width;
    std::string_view line;
  } cases[] = {
      {kKees, 80, "Berg, Kees [10]"},        {kKees, 10, "Berg, [10]"}, {kKees, 3, " [10]"},
      {kJohanna, 80, "Bakker, Johanna [7]"}, {0, 80, "    ?"},
  };
  for (const auto& [record, width, line] : cases)
    EXPECT_EQ(RecordTekst(engine::kPersons, record, width), line) << record << " in " << width;
  EXPECT_EQ(engine::TABEL[engine::kPersons].RECORDNUMMER, kJan) << "the buffer is put back";
}

TEST_F(FamilyGenealogy, ABadTableForRecordNumberIsFlaggedAndTheExpressionGoesOn) {
  readPerson(kKees);
  std::string code;
  ASSERT_TRUE(ExpressieCompileer("RECORDNUMBER(3) + 5 + LEN(GivenNames)", code, kNumberKind));
  EXPECT_EQ(GetalBer(std::string_view(code).substr(2), kPersonContext), 9 * base::kFixedOne);
  EXPECT_TRUE(EXPRFOUT);
  ASSERT_TRUE(ExpressieCompileer("RECORDNUMBER(1) + RECORDNUMBER(2)", code, kNumberKind));
  readMarriage(kJanAndAnna);
  EXPECT_EQ(GetalBer(std::string_view(code).substr(2), kPersonContext), 11 * base::kFixedOne);
  EXPECT_FALSE(EXPRFOUT);
  EXPECT_EQ(holds("RECORDNUMBER(0) = 0"), "<fails>") << "a comparison reports it";
}

}  // namespace
}  // namespace tolbrix::expr
