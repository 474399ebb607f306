#include <gtest/gtest.h>

#include "base/io/bit_string.h"
#include "definition_fixture.h"
#include "engine/field_names.h"
#include "engine/fields/field_access.h"

namespace tolbrix::engine {
namespace {

const char kSmallIni[] =
    "[tolbrix]\r\n"
    "TYPE= def\r\n"
    "FORMAT=2\r\n"
    "DATEFORMAT=yyyymmdd\r\n"
    "TRUE=yes\r\n"
    "POINTERLENGTH=4\r\n"
    "[TABLE_1]\r\n"
    "NAME1= Person\r\n"
    "FILEEXT=.per\r\n"
    "HIDDENLINES=1,3\r\n"
    "HIDDENLINES=5\r\n"
    "SHOWTEXT=  NAAM\r\n"
    "T1=\xDBNaam:\r\n"
    "T2=  Vader:\r\n"
    "T3=Memo:\r\n"
    "T4=\r\n"
    "T5=\r\n"
    "T6=einde\r\n"
    "F1=Nr,31,6,0,1,20,\"\",\"INDI RFN\"\r\n"
    "F2=NAAM/Name/SURNAME,45,30,30,1,8,\"AZ\",\"INDI NAME\"\r\n"
    "F3=Vader,2,6,4,2,10,\"\",\"\"\r\n"
    "F4=Geboren,44,8,8,0,0,\"\",\"INDI BIRT DATE\"\r\n"
    "F5=Doop,44,8,8,0,0,\"\",\"INDI CHR DATE\"\r\n"
    "F6=Memo,46,40,4,3,7,\"\",\"INDI NOTE/INDI _COMM\"\r\n"
    "R1=Geboren,Doop\r\n"
    "[TABLE_2]\r\n"
    "T1=Man:\r\n"
    "F1=Man,22,6,4,1,6,\"\",\"FAM HUSB\"\r\n"
    "F2=Vrouw,23,6,4,0,0,\"\",\"FAM WIFE\"\r\n"
    "F3=Trouw,44,8,8,0,0,\"\",\"FAM MARR DATE\"\r\n"
    "[GENEALOGICAL]\r\n"
    "MALE=m\r\n"
    "FUNCTION_FATHER=[papa]\r\n"
    "FIELD_FATHER=vader\r\n"
    "FIELD_MOTHER=vader\r\n"
    "FIELD_GIVENNAME=naam\r\n"
    "FIELD_SURNAME=SURNAME\r\n"
    "FIELD_SEX=naam\r\n"
    "FIELD_BIRTHDATE=Geboren\r\n"
    "FIELD_DEATHDATE=Doop\r\n"
    "FIELD_HUSBAND=Man\r\n"
    "FIELD_WIFE=Vrouw\r\n"
    "FIELD_MARRIAGEDATE=Trouw\r\n"
    "FIELD_CHURCHDATE=Geboren\r\n";

TEST_F(DefinitionTest, ReadsTheGeneralKeysAndTheRolesOfTheIniForm) {
  EXPECT_EQ(readText(kSmallIni), "T:\\TEST.DEF");
  EXPECT_EQ(BESTAND.DEFVERSIE, kIniDefinition);
  EXPECT_EQ(BESTAND.DEFFILE, "T:\\TEST.DEF");
  EXPECT_EQ(BESTAND.DATUMFORMAAT, "YYYYMMDD");
  EXPECT_EQ(BESTAND.POSDD, 7);
  EXPECT_EQ(BESTAND.POSMM, 5);
  EXPECT_EQ(BESTAND.POSYYYY, 1);
  EXPECT_EQ(BESTAND.KARAKTERWAAR, 'Y');
  EXPECT_EQ(BESTAND.KARAKTERMAN, 'M');
  EXPECT_TRUE(BESTAND.LONGPOINTERS);
  EXPECT_EQ(BESTAND.AANTALTABELLEN, 2);
  EXPECT_EQ(FUNKTIE.VADER, "[PAPA]");
  EXPECT_EQ(BESTAND.STATUS & kFullGenealogy, kFullGenealogy);

  // Roles: relation fields negative; a person role naming a relation field stays unset.
  EXPECT_EQ(BESTAND.VELDVADER, 3);
  EXPECT_EQ(BESTAND.VELDACHTERNAAM, 2);
  EXPECT_EQ(BESTAND.VELDPERSOONRECORD, 1);
  EXPECT_EQ(BESTAND.VELDMAN, -1);
  EXPECT_EQ(BESTAND.VELDWETTELIJKDATUM, -3);
  EXPECT_EQ(BESTAND.VELDKERKELIJKDATUM, 0);
}

TEST_F(DefinitionTest, ReadsTheTablesAndFieldsOfTheIniForm) {
  ASSERT_FALSE(readText(kSmallIni).empty());
  const TabelType& persons = TABEL[kPersons];
  EXPECT_EQ(persons.NAAM1, "Person");
  EXPECT_EQ(persons.FILEEXT, ".PER");
  EXPECT_EQ(persons.RECORDLENGTE, 30 + 4 + 8 + 8 + 4);
  EXPECT_EQ(persons.VELDRECORDNUMMER, 1);
  for (int line = 1; line <= 6; ++line)
    EXPECT_EQ(base::BitGet(persons.VERBORGENREGELS, line) != 0, line % 2 == 1) << line;
  EXPECT_EQ(CURRENT_GENEALOGY.showText[kPersons], "NAAM");

  // Fields: positions, names cut and indexed, the marked text, tag paths.
  EXPECT_EQ(layoutOf(kPersons).fieldCount, 6);
  EXPECT_EQ(field(kPersons, 0).RECORDPOSITIE, 1);
  EXPECT_EQ(field(kPersons, 0).TAGPOSITIE, 1);
  EXPECT_EQ(field(kPersons, 2).RECORDPOSITIE, 1);
  EXPECT_EQ(field(kPersons, 3).RECORDPOSITIE, 31);
  EXPECT_EQ(field(kPersons, 6).RECORDPOSITIE, 51);
  EXPECT_EQ(field(kPersons, 7).VELDNAAM, "");
  EXPECT_EQ(field(kPersons, 2).VELDTEKST, "AZ\xFF\xFE");
  EXPECT_EQ(VeldNummer(" surname "), 2);
  EXPECT_EQ(VeldNummer("NAME"), 2);
  EXPECT_EQ(VeldNummer("vrouw"), -2);
  EXPECT_EQ(TAGREEKS.substr(static_cast<std::size_t>(field(kPersons, 6).TAGPOSITIE - 1),
                            static_cast<std::size_t>(field(kPersons, 6).TAGLENGTE)),
            "INDI NOTE/INDI _COMM");
}

TEST_F(DefinitionTest, PreparesTheScreenAndAnEmptyRecordFromTheIniForm) {
  ASSERT_FALSE(readText(kSmallIni).empty());
  // The screen: hotkey column, dots over each field, the memo covering the blank lines below
  // it but never the last one, the end mark and the screen order.
  EXPECT_EQ(layoutOf(kPersons).screenLineCount, 6);
  EXPECT_EQ(screenLine(kPersons, 1), "Naam:  " + std::string(30, '.') + std::string(43, ' '));
  EXPECT_EQ(layoutOf(kPersons).screenHotkeys[1], std::string(1, '\x01'));
  EXPECT_EQ(screenLine(kPersons, 2).substr(0, 16), "  Vader: ...... ");
  EXPECT_EQ(screenLine(kPersons, 7), "\\");
  EXPECT_EQ(field(kPersons, 6).screenLines(), 3);
  EXPECT_EQ(field(kPersons, 6).screenWidth(), 40);
  EXPECT_EQ(field(kPersons, 1).SCHERMVOLGORDE, 1);
  EXPECT_EQ(field(kPersons, 2).SCHERMVOLGORDE, 2);
  EXPECT_EQ(field(kPersons, 4).SCHERMVOLGORDE, 6);
  EXPECT_EQ(field(kPersons, 5).SCHERMVOLGORDE, 0);

  // Replacement: the birth date shows the christening date.
  EXPECT_EQ(field(kPersons, 4).VERVANGVELD, 5);
  EXPECT_EQ(field(kPersons, 4).VERVANGKETEN, 0);

  // Empty records: blanks, with zero pointers and memo numbers.
  const std::string& record = TABELRECORD[kPersons];
  ASSERT_EQ(record.size(), 54u);
  EXPECT_EQ(record.substr(30, 4), std::string(4, '\0'));
  EXPECT_EQ(record.substr(34, 16), std::string(16, ' '));
  EXPECT_EQ(record.substr(50, 4), std::string(4, '\0'));
}

TEST_F(DefinitionTest, RefusesWhatTheGeneralKeysForbid) {
  const struct {
    const char* line;
    bool refused;
  } cases[] = {{"POINTERLENGTH=3", true}, {"POINTERLENGTH=2", false}, {"FORMAT=3", true},
               {"DEFFORMAT=1", false},    {"TYPE=LST", true},         {"VERSION=99", false}};
  for (const auto& [line, refused] : cases) {
    const std::string name = readText(std::string("[TOLBRIX]\n") + line + "\n[TABLE_1]\nF1=A,45,5,5,0,0\n");
    EXPECT_EQ(name.empty(), refused) << line;
    EXPECT_EQ(BESTAND.DEFVERSIE, refused ? kDefinitionRejected : kIniDefinition) << line;
    EXPECT_EQ(BESTAND.DEFFILE.empty(), refused) << line;
  }
}

TEST_F(DefinitionTest, ReadsAnIniFileWithoutItsFirstHeaderAsTheLineCodeForm) {
  ASSERT_FALSE(readText("[GENERAL]\nPOINTERLENGTH=3\n[TABLE_1]\nF1=A,45,5,5,0,0\n").empty());
  EXPECT_EQ(BESTAND.DEFVERSIE, kLineCodeDefinition);
  EXPECT_EQ(BESTAND.STATUS & kFullGenealogy, 0);
  EXPECT_EQ(TABEL[kPersons].RECORDLENGTE, 5);
}

TEST_F(DefinitionTest, AddsTheNamesOfTheAliasFileInTheCurrentLanguage) {
  folder.write(
      "TQ-ALIAS.INI",
      "; comment\nlanguages=NL,GB\n1=Naam,SURNAME\n2=Onbekend,Unknown\n3=Vader,Father\n0=Man,Nobody\n");
  base::SYSINFO.TAAL = "GB ";
  ASSERT_FALSE(readText("[TOLBRIX]\n[TABLE_1]\nF1=Naam,45,5,5,0,0\nF2=Vader,2,6,2,0,0\n").empty());
  EXPECT_EQ(VeldNummer("surname"), 1);
  EXPECT_EQ(VeldNummer("father"), 2);
  EXPECT_EQ(VeldNummer("unknown"), 0);
  EXPECT_EQ(VeldNummer("nobody"), 0);
}

}  // namespace
}  // namespace tolbrix::engine
