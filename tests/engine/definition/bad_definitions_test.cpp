// Truncated, cyclic and nonsensical definitions: an error or the part that can be read, and
// never a write outside a record, a screen line or a table.
#include <gtest/gtest.h>

#include "definition_fixture.h"

namespace tolbrix::engine {
namespace {

// What must hold after any definition was read.
void expectConsistentModel(const std::string& what) {
  ASSERT_LE(BESTAND.AANTALTABELLEN, 2) << what;
  for (int t = 1; t <= kTableCount; ++t) {
    const TableLayout& layout = layoutOf(t);
    const TabelType& tabel = TABEL[static_cast<std::size_t>(t)];
    EXPECT_EQ(tabel.VERBORGENREGELS.size(), 20u) << what;
    ASSERT_LT(static_cast<std::size_t>(layout.fieldCount), layout.fields.size()) << what;
    for (int i = 1; i <= layout.fieldCount; ++i) {
      const MenuItemType& f = layout.fields[static_cast<std::size_t>(i)];
      EXPECT_GE(f.VELDLENGTE, 0) << what;
      EXPECT_LE(f.RECORDPOSITIE + f.VELDLENGTE - 1, tabel.RECORDLENGTE) << what << " field " << i;
      if (f.SCHERMREGEL == 0) continue;
      EXPECT_LE(f.SCHERMREGEL, layout.screenLineCount) << what;
      EXPECT_GE(f.SCHERMKOLOM, 1) << what;
      EXPECT_LE(f.SCHERMKOLOM + f.screenWidth() - 1, 80) << what;
    }
    for (int line = 1; line <= layout.screenLineCount; ++line)
      EXPECT_EQ(layout.screenLines[static_cast<std::size_t>(line)].size(), 80u) << what << " line " << line;
    EXPECT_EQ(TABELRECORD[static_cast<std::size_t>(t)].size(),
              static_cast<std::size_t>(t <= BESTAND.AANTALTABELLEN ? tabel.RECORDLENGTE : 0))
        << what;
  }
}

constexpr char kBinary[] = "\\2\n\xFF\xDB\xDB\x00\x01\n\\3\n\xDB,\xFF\xFF,\n";

TEST_F(DefinitionTest, ReadsWhatCanBeReadOfANonsensicalDefinition) {
  const std::string ini = "[TOLBRIX]\n[TABLE_1]\nT1=Naam\n";
  const struct {
    const char* what;
    std::string contents;
    bool refused;
  } cases[] = {
      {"empty file", "", true},
      {"no table", "[TOLBRIX]\nTYPE=DEF\n", true},
      {"cut inside a field line", ini + "F1=Naam,45,2", false},
      {"place beyond the screen", ini + "F1=A,45,5,5,9,1\nF2=B,45,5,5,1,200\nF3=C,45,5,5,-1,3\n", false},
      {"width beyond the line", ini + "F1=A,45,300,5,1,70\n", false},
      {"negative lengths", ini + "F1=A,45,-4,-9,1,1\nF2=B,45,5,5,0,0\n", false},
      {"field and line numbers of 0 or less", ini + "F0=A,45,5,5,0,0\nF-3=B,45,5,5,0,0\nT0=x\nT-2=y\n",
       false},
      {"impossible hidden lines", ini + "HIDDENLINES=0,-5,161,999,160,abc\n", false},
      {"lines out of order", "[TOLBRIX]\n[TABLE_1]\nT3=c\nT1=a\nF1=A,45,5,5,3,1\n", false},
      {"a far field number", ini + "F3000=A,45,5,5,1,1\n", false},
      {"a record too long", ini + "F1=A,45,5,32767\nF2=B,45,5,32767\nF3=C,45,5,32767\n", true},
      {"a third table", ini + "[TABLE_5]\nT1=x\nF1=A,45,5,5,1,1\nR1=A,A\n", false},
      {"replacement names of another table",
       ini + "F1=A,45,5,5,0,0\nR1=A,B\n[TABLE_2]\nF1=B,45,5,5,0,0\nR1=B,A\n", false},
      {"a replacement run with a leading blank", ini + "F1=A,45,5,5,0,0\nF2=B,45,5,5,0,0\n R1=A,B\n", false},
      {"role of another table", ini + "F1=A,45,5,5,0,0\n[GENEALOGICAL]\nFIELD_HUSBAND=A\nFIELD_FATHER=Z\n",
       false},
      {"field lines before any screen", "\\3\n#1,A,5,\"\",45,\n\\2\nx #1\n", false},
      {"empty screen section", "\\2\n\\3\n#1,A,5,\"\",45,\n", true},
      {"line code marker at the line end", "\\2\nName: #1\n\\3\n#1,A,70,\"\",45,\n", false},
      {"line code screen order out of range",
       "\\2\n#1 #0 #999\n\\3\n#1,A,1,\"\",45,\n#0,B,1,\"\",45,\n#999,C,1,\"\",45,\n", false},
      {"binary bytes", std::string(kBinary, sizeof kBinary - 1), false},
      {"a hotkey marker at the end of a line", ini + "T2=abc\xDB\n", false},
  };
  for (const auto& [what, contents, refused] : cases) {
    const std::string name = readText(contents);
    EXPECT_EQ(name.empty(), refused) << what;
    expectConsistentModel(what);
  }
}

TEST_F(DefinitionTest, TakesNothingFromATableThatTheModelLacks) {
  ASSERT_FALSE(readText("[TOLBRIX]\n[TABLE_1]\nNAME1=Persons\nF1=A,45,5,5,0,0\n[TABLE_5]\nNAME1=Other\nT1="
                        "x\nF1=B,45,5,5,0,0\n")
                   .empty());
  EXPECT_EQ(BESTAND.AANTALTABELLEN, 1);
  EXPECT_EQ(TABEL[kPersons].NAAM1, "Persons");
  EXPECT_EQ(TABEL[kPersons].RECORDLENGTE, 5);
  EXPECT_EQ(layoutOf(kPersons).screenLineCount, 0);
  EXPECT_EQ(layoutOf(kPersons).fieldCount, 1);
}

TEST_F(DefinitionTest, EmptiesTheNameOfAMissingFile) {
  EXPECT_EQ(read("NONE.DEF"), "");
  EXPECT_EQ(BESTAND.DEFFILE, "");
  EXPECT_EQ(layoutOf(kPersons).screenLines[1], "\\");
}

}  // namespace
}  // namespace tolbrix::engine
