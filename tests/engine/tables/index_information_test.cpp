#include "engine/tables/index_information.h"

#include <gtest/gtest.h>

#include "genealogy_fixture.h"

namespace tolbrix::engine {
namespace {

class IndexInformation : public GenealogyFiles {};

TEST_F(IndexInformation, IsWrittenInItsOwnOrder) {
  base::SYSINFO.VERSIELETTER = "b  ";
  TABEL[kPersons].HUIDIGRECORD = 12;
  TABEL[kPersons].HUIDIGEINDEX = 2;
  TABEL[kPersons].AANTALINDEXEN = 3;
  TABEL[kRelations].AANTALINDEXEN = 1;
  CURRENT_GENEALOGY.listFile[kPersons] = "NAMES.LST  ";
  CURRENT_GENEALOGY.selection[kPersons][2] = "Ster";
  CURRENT_GENEALOGY.sort[kPersons][2] = "SURNAME+GIVEN";
  CURRENT_GENEALOGY.mark[kPersons][2] = "born=1850";
  CURRENT_GENEALOGY.markCount[kPersons][2] = 4;
  // Index 3 of the persons has lost its file: its definitions are left out.
  const auto lines = indexInformationLines([](int t, int i) { return !(t == kPersons && i == 3); });
  const std::vector<std::string> expected{"[TOLBRIX]",
                                          "version=3.51b",
                                          "type=ixi",
                                          "indexformat=3",
                                          "",
                                          "[Table_1]",
                                          "current_record=12",
                                          "listfile=NAMES.LST",
                                          "current_index=2",
                                          "indexes=3",
                                          "sel_1=",
                                          "sort_1=",
                                          "mark_1=",
                                          "marked_1=0",
                                          "sel_2=Ster",
                                          "sort_2=SURNAME+GIVEN",
                                          "mark_2=born=1850",
                                          "marked_2=4",
                                          "",
                                          "[Table_2]",
                                          "current_record=0",
                                          "current_index=0",
                                          "indexes=1",
                                          "sel_1=",
                                          "sort_1=",
                                          "mark_1=",
                                          "marked_1=0"};
  EXPECT_EQ(lines, expected);
  clearIndexInformation();
  EXPECT_EQ(applyIndexInformation(lines), IndexFormat::Usable);
  EXPECT_EQ(indexInformationLines([](int t, int i) { return !(t == kPersons && i == 3); }), expected);
  base::SYSINFO.VERSIELETTER.clear();
}

TEST_F(IndexInformation, ReadsKeysOfAnyCaseAndPassesOverNonsense) {
  const std::vector<std::string> lines{"[tolbrix]",
                                       "indexformat=3",
                                       "[Table_2]",
                                       "Current_Index=99",
                                       "INDEXES=-4",
                                       "deleted_records=3",
                                       "SEL_10=first digit counts",
                                       "marked_9=7",
                                       "sort_0=too low",
                                       "mark_=none",
                                       "no equals sign",
                                       "[Table_7]",
                                       "current_record=5",
                                       "[TABLE_0]",
                                       "current_record=6",
                                       "[Table_1",
                                       "current_record=8",
                                       "[OTHER]",
                                       "current_record=9"};
  clearIndexInformation();
  EXPECT_EQ(applyIndexInformation(lines), IndexFormat::Usable);
  EXPECT_EQ(TABEL[kRelations].HUIDIGEINDEX, 0);
  EXPECT_EQ(TABEL[kRelations].AANTALINDEXEN, 0);
  EXPECT_EQ(TABEL[kRelations].AANTALGEWIST, 3);
  EXPECT_EQ(CURRENT_GENEALOGY.selection[kRelations][1], "first digit counts");
  EXPECT_EQ(CURRENT_GENEALOGY.markCount[kRelations][9], 7);
  EXPECT_EQ(CURRENT_GENEALOGY.sort[kRelations][1], "");
  // "[Table_1" without its bracket still names table 1; table 7 and 0 are none of ours.
  EXPECT_EQ(TABEL[kPersons].HUIDIGRECORD, 8);
  EXPECT_EQ(applyIndexInformation({"[TOLBRIX]", "indexformat=1"}), IndexFormat::Outdated);
}

TEST_F(IndexInformation, ReadingRemovesTheFileUnlessItIsKept) {
  BESTAND.PAD = "T:\\";
  BESTAND.FILENAAM = "FAM";
  folder.write("FAM.IXI", "[TOLBRIX]\r\nindexformat=2\r\n\r\n[Table_1]\r\ncurrent_record=4\r\n");
  IXIlezen(false);
  EXPECT_EQ(TABEL[kPersons].HUIDIGRECORD, 4);
  EXPECT_FALSE(exists("FAM.IXI"));
  EXPECT_EQ(BESTAND.IXISTATUS, kIndexInformationRead | kIndexInformationToWrite);

  folder.write("FAM.IXI", "[TOLBRIX]\nindexformat=2\n[Table_1]\ncurrent_record=5\n");
  base::SYSINFO.DEBUG = base::kDebugKeepIndexInformation;
  IXIlezen(false);
  EXPECT_EQ(TABEL[kPersons].HUIDIGRECORD, 5);
  EXPECT_TRUE(exists("FAM.IXI"));

  base::SYSINFO.DEBUG = 0;
  IXIlezen(true);
  EXPECT_TRUE(exists("FAM.IXI"));
  EXPECT_EQ(BESTAND.IXISTATUS, kIndexInformationRead);
}

TEST_F(IndexInformation, AMissingOrOutdatedFileThrowsTheSortIndexesAway) {
  BESTAND.PAD = "T:\\";
  BESTAND.FILENAAM = "FAM";
  for (const char* contents :
       {static_cast<const char*>(nullptr), "[TOLBRIX]\r\nindexformat=1\r\n[Table_1]\r\nindexes=2\r\n"}) {
    if (contents != nullptr) folder.write("FAM.IXI", contents);
    folder.write("FAM.X11", sortIndexBytes({1}));
    folder.write("FAM.X23", sortIndexBytes({1}));
    IXIlezen(false);
    EXPECT_FALSE(exists("FAM.X11"));
    EXPECT_FALSE(exists("FAM.X23"));
    EXPECT_EQ(TABEL[kPersons].AANTALINDEXEN, 0);
    EXPECT_NE(BESTAND.IXISTATUS & kIndexInformationToWrite, 0);
  }
}

// Format 2 coded "van der Berg" with its prefix letters: the indexes that select or sort by
// such codes are thrown away, the others kept with their definitions.
TEST_F(IndexInformation, AnIndexOfOldSoundCodesIsThrownAwayOnce) {
  BESTAND.PAD = "T:\\";
  BESTAND.FILENAAM = "FAM";
  const std::string file =
      "[TOLBRIX]\r\nindexformat=2\r\n[Table_1]\r\nindexes=3\r\n"
      "sel_2=Alle\r\nsort_2=SURNAME\r\nmark_2=\r\nmarked_2=0\r\n"
      "sel_3=Soundex$(Surname) = SOUNDEX$(\"Berg\")\r\nsort_3=\r\nmark_3=\r\nmarked_3=0\r\n"
      "[Table_2]\r\nindexes=2\r\nsel_2=\r\nsort_2=SOUNDEX$(HUSBAND)\r\nmark_2=\r\nmarked_2=0\r\n";
  folder.write("FAM.IXI", file);
  for (const char* index : {"FAM.X11", "FAM.X12", "FAM.X13", "FAM.X21", "FAM.X22"})
    folder.write(index, sortIndexBytes({1}));
  IXIlezen(false);
  for (const char* kept : {"FAM.X11", "FAM.X12", "FAM.X21"}) EXPECT_TRUE(exists(kept)) << kept;
  for (const char* gone : {"FAM.X13", "FAM.X22"}) EXPECT_FALSE(exists(gone)) << gone;
  EXPECT_EQ(CURRENT_GENEALOGY.sort[kPersons][2], "SURNAME");
  EXPECT_EQ(CURRENT_GENEALOGY.selection[kPersons][3], "");
  EXPECT_EQ(CURRENT_GENEALOGY.sort[kRelations][2], "");
  // Written again in the present format, the kept index stays at the next opening.
  IXIschrijven();
  EXPECT_NE(folder.read("FAM.IXI").find("indexformat=3\r\n"), std::string::npos);
  IXIlezen(false);
  EXPECT_TRUE(exists("FAM.X12"));
}

TEST_F(IndexInformation, AFileOfGarbageGivesWhatCanBeRead) {
  BESTAND.PAD = "T:\\";
  BESTAND.FILENAAM = "FAM";
  std::string garbage("[TOLBRIX]\r\nindexformat=2\r\n[Table_1]\r\ncurrent_index=3\r\n", 53);
  for (int c = 0; c < 256; ++c) garbage += static_cast<char>(c * 37);
  garbage += "\n[Table_2]\ncurrent_record=";
  folder.write("FAM.IXI", garbage);
  IXIlezen(false);
  EXPECT_EQ(TABEL[kPersons].HUIDIGEINDEX, 3);
  EXPECT_EQ(TABEL[kRelations].HUIDIGRECORD, 0);
}

}  // namespace
}  // namespace tolbrix::engine
