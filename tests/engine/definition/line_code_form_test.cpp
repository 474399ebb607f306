#include <gtest/gtest.h>

#include "base/io/fatal.h"
#include "definition_fixture.h"
#include "engine/field_names.h"
#include "engine/fields/field_access.h"

namespace tolbrix::engine {
namespace {

const char kSmallLineCode[] =
    "comment line\r\n"
    "\\1\r\n"
    " dd-mm-yyyy \r\n"
    "m\r\n"
    "v\r\n"
    "[va]\r\n"
    "[mo]\r\n"
    "[ma]\r\n"
    "[vr]\r\n"
    "[lf]\r\n"
    "[vl]\r\n"
    "long\r\n"
    "twelfth\r\n"
    "\\2\r\n"
    "Naam: #1      Sekse: #3\r\n"
    "Vader: #2\r\n"
    "Memo: #4\r\n"
    "\r\n"
    "\\3\r\n"
    "#1,Naam/SURNAME,6,\"\",5,INDI NAME\r\n"
    "#2,Vader,6,\"\",2,\r\n"
    "#3,Sekse,1,\"MV\",6,INDI SEX\r\n"
    "#4,Memo,30,\"\",47,INDI NOTE\r\n"
    "@9,Nergens,5,\"\",45,\r\n"
    "\\4\r\n"
    "Man: #1\r\n"
    "\\5\r\n"
    "#1,Man,6,\"\",22,FAM HUSB\r\n"
    "#2,Datum,10,\"\",24,  FAM MARR DATE\r\n"
    "\\31\r\n"
    "Naam,Sekse/Memo,Naam/Man,Naam\r\n"
    "\\6\r\n"
    "\\9\r\n";

TEST_F(DefinitionTest, ReadsTheLineCodeForm) {
  ASSERT_EQ(readText(kSmallLineCode), "T:\\TEST.DEF");
  EXPECT_EQ(BESTAND.DEFVERSIE, kLineCodeDefinition);
  EXPECT_EQ(BESTAND.DATUMFORMAAT, "DD-MM-YYYY");
  EXPECT_EQ(BESTAND.KARAKTERVROUW, 'V');
  EXPECT_EQ(FUNKTIE.LETTERS, "[VL]");
  EXPECT_TRUE(BESTAND.LONGPOINTERS);
  EXPECT_EQ(BESTAND.AANTALTABELLEN, 2);
  EXPECT_EQ(TABEL[kPersons].FILEEXT, ".PER");
  EXPECT_EQ(TABEL[kRelations].INDEXEXT, ".IXR");

  // Lengths follow the types; names, roles and tag paths as written.
  EXPECT_EQ(TABEL[kPersons].RECORDLENGTE, 6 + 4 + 1 + 4 + 5);
  EXPECT_EQ(BESTAND.VELDACHTERNAAM, 1);
  EXPECT_EQ(BESTAND.VELDVADER, 2);
  EXPECT_EQ(BESTAND.VELDGESLACHT, 3);
  EXPECT_EQ(BESTAND.VELDMAN, -1);
  EXPECT_EQ(BESTAND.VELDWETTELIJKDATUM, -2);
  EXPECT_EQ(VeldNummer("surname"), 1);
  EXPECT_EQ(VeldNummer("datum"), -2);
  EXPECT_EQ(field(kPersons, 3).VELDTEKST, "MV\xFF\xFE");
  EXPECT_EQ(field(kRelations, 2).VELDLENGTE, 10);
  EXPECT_EQ(TAGREEKS, "INDI NAMEINDI SEXINDI NOTEFAM HUSBFAM MARR DATE");

  // Markers become dots (or blanks where they are longer than the field); one found nowhere
  // gives no place. A one-line memo covers one line.
  EXPECT_EQ(screenLine(kPersons, 1).substr(0, 24), "Naam: ......  Sekse: .  ");
  EXPECT_EQ(field(kPersons, 3).SCHERMKOLOM, 22);
  EXPECT_EQ(field(kPersons, 5).SCHERMREGEL, 0);
  EXPECT_EQ(field(kPersons, 4).screenLines(), 1);
  // Screen order from the markers' numbers (9 comes after 4), compacted.
  EXPECT_EQ(field(kPersons, 4).SCHERMVOLGORDE, 4);
  EXPECT_EQ(field(kPersons, 5).SCHERMVOLGORDE, 5);
  EXPECT_EQ(field(kPersons, 6).SCHERMVOLGORDE, 0);

  // Replacement lines: the chain is kept until a pair that names a field of another table.
  EXPECT_EQ(field(kPersons, 1).VERVANGVELD, 3);
  EXPECT_EQ(field(kPersons, 4).VERVANGVELD, 1);
  EXPECT_EQ(field(kPersons, 4).VERVANGKETEN, 1);
  EXPECT_EQ(BESTAND.STATUS & kFullGenealogy, 0);
}

TEST_F(DefinitionTest, StopsOnAnUnknownSectionHeader) {
  for (const char* header : {"[TABLE_0]", "\\7", "[TABLES]"}) {
    folder.write("TEST.DEF", std::string("[TOLBRIX]\n") + header + "\n");
    std::string name = "T:\\TEST.DEF";
    EXPECT_THROW(LeesDefinitieFile(name), base::FatalError) << header;
  }
}

TEST_F(DefinitionTest, FollowsAReferenceAndRefusesALoop) {
  folder.write("SHARED.DEF", "[TOLBRIX]\n[TABLE_1]\nF1=A,45,5,5,0,0\n");
  folder.write("FAMILY.DEF", "\\0\nSHARED.DEF\n");
  EXPECT_EQ(read("FAMILY.DEF"), "T:\\FAMILY.DEF");
  EXPECT_EQ(BESTAND.DEFFILE, "SHARED.DEF");
  EXPECT_EQ(BESTAND.DEFVERSIE, kIniDefinition);
  EXPECT_EQ(TABEL[kPersons].RECORDLENGTE, 5);

  const struct {
    const char* file;
    const char* contents;
  } loops[] = {{"SELF.DEF", "\\0\nSELF.DEF\n"},
               {"ONE.DEF", "\\0\nTWO.DEF\n"},
               {"TWO.DEF", "\\0\nT:\\one.def\n"},
               {"ENDS.DEF", "\\0\n"},
               {"MISSING.DEF", "\\0\nNOWHERE.DEF\n"}};
  for (const auto& [file, contents] : loops) folder.write(file, contents);
  for (const auto& [file, contents] : loops) {
    EXPECT_EQ(read(file), "") << file;
    EXPECT_EQ(BESTAND.DEFFILE, "") << file;
    EXPECT_EQ(BESTAND.DEFVERSIE, kDefinitionRejected) << file;
  }
}

}  // namespace
}  // namespace tolbrix::engine
