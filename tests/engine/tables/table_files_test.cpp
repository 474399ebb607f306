#include "engine/tables/table_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "engine/sortindex/sort_index.h"
#include "genealogy_fixture.h"

namespace tolbrix::engine {
namespace {

class Tables : public GenealogyFiles {};

TEST_F(Tables, ReopenWithListsMarksAndStateIntact) {
  writeGenealogy({{0, 0}, {1, 0}, {-1, -1}, {1, 2}, {0, 0}}, 2);
  FILESOPEN = TabelOpenen("T:\\FAM", 0, 0);
  ASSERT_EQ(FILESOPEN, kTablesOpen);
  EXPECT_EQ(BESTAND.PAD, "T:\\");
  EXPECT_EQ(BESTAND.FILENAAM, "FAM");
  EXPECT_EQ(TABEL[kRelations].AANTALRECORDS, 2);
  // A selection of persons 5, 2 and 4, of which 2 is marked, as index 2.
  SortIndexOpenen(kPersons, -2);
  TQsortIndexPut(kPersons, 1, 5);
  TQsortIndexPut(kPersons, 2, -2);
  TQsortIndexPut(kPersons, 3, 4);
  CURRENT_GENEALOGY.selection[kPersons][2] = "Alle";
  CURRENT_GENEALOGY.sort[kPersons][2] = "SURNAME";
  CURRENT_GENEALOGY.mark[kPersons][2] = "*";
  CURRENT_GENEALOGY.markCount[kPersons][2] = 1;
  TABEL[kPersons].HUIDIGRECORD = 4;
  TabelSluiten(0);
  EXPECT_EQ(FILESOPEN, kTableNotOpened);
  EXPECT_EQ(BESTAND.MEMOFILENUMMER, 0);
  EXPECT_EQ(folder.read("FAM.X11"), sortIndexBytes({1, 2, 4, 5}));
  EXPECT_EQ(folder.read("FAM.X12"), sortIndexBytes({5, -2, 4}));
  EXPECT_EQ(folder.read("FAM.IXI"),
            "[TOLBRIX]\r\nversion=3.51\r\ntype=ixi\r\nindexformat=3\r\n"
            "\r\n[Table_1]\r\ncurrent_record=4\r\ncurrent_index=2\r\nindexes=2\r\n"
            "sel_1=\r\nsort_1=\r\nmark_1=\r\nmarked_1=0\r\n"
            "sel_2=Alle\r\nsort_2=SURNAME\r\nmark_2=*\r\nmarked_2=1\r\n"
            "\r\n[Table_2]\r\ncurrent_record=0\r\ncurrent_index=1\r\nindexes=1\r\n"
            "sel_1=\r\nsort_1=\r\nmark_1=\r\nmarked_1=0\r\n");

  ASSERT_EQ(TabelOpenen("T:\\FAM", 0, 0), kTablesOpen);
  EXPECT_FALSE(exists("FAM.IXI"));
  EXPECT_EQ(TABEL[kPersons].HUIDIGEINDEX, 2);
  EXPECT_EQ(TABEL[kPersons].HUIDIGRECORD, 4);
  EXPECT_EQ(TABEL[kPersons].AANTALGEWIST, 1);
  EXPECT_EQ(CURRENT_GENEALOGY.markCount[kPersons][2], 1);
  EXPECT_EQ(CURRENT_GENEALOGY.sort[kPersons][2], "SURNAME");
  EXPECT_EQ(TQsortIndexGet(kPersons, 2), 2);
  EXPECT_TRUE(TABEL[kPersons].SORTGEMARKEERD);
}

TEST_F(Tables, ADataFileOfBrokenLengthClosesEverything) {
  const struct {
    std::size_t bytes;
    TableOpenResult result;
    std::int32_t records;
  } cases[] = {{1000, kTablesOpen, 100}, {1005, kDataFileWrongLength, 100}, {0, kTablesOpen, 0}};
  for (const auto& [bytes, result, records] : cases) {
    writeGenealogy({});
    folder.write("FAM.PER", std::string(bytes, ' '));
    folder.write("FAM.IXP", std::string(bytes / kPersonLength * 4, '\0'));
    EXPECT_EQ(TabelOpenen("T:\\FAM", 0, 0), result) << bytes;
    EXPECT_EQ(TABEL[kPersons].AANTALRECORDS, records) << bytes;
    if (result != kTablesOpen) {
      EXPECT_EQ(TABEL[kPersons].FILENUMMER, 0);
      EXPECT_EQ(TABEL[kRelations].FILENUMMER, 0);
      EXPECT_EQ(BESTAND.MEMOFILENUMMER, 0);
    }
    TabelSluiten(0);
  }
}

TEST_F(Tables, TheMemoFileClosesWithTheLastTable) {
  writeGenealogy({{0, 0}});
  ASSERT_EQ(TabelOpenen("T:\\FAM", 0, 0), kTablesOpen);
  TabelSluiten(kPersons);
  EXPECT_EQ(TABEL[kPersons].FILENUMMER, 0);
  EXPECT_NE(BESTAND.MEMOFILENUMMER, 0);
  EXPECT_TRUE(sortIndexOpen(kPersons));
  TabelSluiten(kRelations);
  EXPECT_EQ(BESTAND.MEMOFILENUMMER, 0);
}

TEST_F(Tables, AMissingFileOfAReadOnlyGenealogyIsNotMade) {
  writeGenealogy({{0, 0}});
  std::filesystem::remove(folder / "FAM.IXR");
  EXPECT_EQ(TabelOpenen("T:\\FAM", 0, kOpenReadOnly), kTableNotOpened);
  EXPECT_FALSE(exists("FAM.IXR"));
  EXPECT_EQ(TABEL[kPersons].FILENUMMER, 0);
  EXPECT_EQ(TabelOpenen("T:\\FAM", 0, 0), kTablesOpen);
  EXPECT_TRUE(exists("FAM.IXR"));
}

TEST_F(Tables, ReadOnlyKeepsTheSortFilesInTheTemporaryFolder) {
  writeGenealogy({{0, 0}, {0, 0}, {0, 0}});
  folder.write("FAM.X12", sortIndexBytes({3, 1}));
  folder.write("FAM.IXI", "[TOLBRIX]\r\nindexformat=2\r\n[Table_1]\r\ncurrent_index=2\r\nindexes=2\r\n");
  folder.write("TEMP/FAM.X22", sortIndexBytes({1}));  // a copy there is used as it is
  ASSERT_EQ(TabelOpenen("T:\\FAM", 0, kOpenReadOnly), kTablesOpen);
  EXPECT_NE(BESTAND.STATUS & kSortFilesInTempFolder, 0);
  EXPECT_TRUE(exists("FAM.IXI"));
  EXPECT_TRUE(exists("TEMP/FAM.IXI"));
  EXPECT_EQ(TABEL[kPersons].HUIDIGEINDEX, 2);
  EXPECT_EQ(TQsortIndexGet(kPersons, 1), 3);
  TQsortIndexPut(kPersons, 3, 2);
  TabelSluiten(0);
  EXPECT_EQ(folder.read("FAM.X12"), sortIndexBytes({3, 1}));
  EXPECT_EQ(folder.read("TEMP/FAM.X12"), sortIndexBytes({3, 1, 2}));
  EXPECT_TRUE(exists("TEMP/FAM.IXI"));
}

TEST_F(Tables, AMillionPersonsOpenQuickly) {
  constexpr std::size_t kMillion = 1000000;
  std::string index(kMillion * 4, '\0');
  std::fill_n(index.begin() + 4 * 1000, 4, '\xFF');  // person 1001 is deleted
  writeGenealogy({});
  folder.write("FAM.PER", std::string(kMillion * kPersonLength, ' '));
  folder.write("FAM.IXP", index);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(TabelOpenen("T:\\FAM", 0, 0), kTablesOpen);
  const auto rebuilt = std::chrono::steady_clock::now();
  TabelSluiten(0);
  ASSERT_EQ(TabelOpenen("T:\\FAM", 0, 0), kTablesOpen);
  const auto reopened = std::chrono::steady_clock::now();
  std::cout << "a million persons: opened with index 1 rebuilt in "
            << std::chrono::duration<double, std::milli>(rebuilt - start).count() << " ms, reopened in "
            << std::chrono::duration<double, std::milli>(reopened - rebuilt).count() << " ms\n";
  EXPECT_EQ(TABEL[kPersons].AANTALGEWIST, 1);
  EXPECT_EQ(TABEL[kPersons].SORTAANTAL, 999999);
  EXPECT_EQ(TQsortIndexGet(kPersons, 1001), 1002);
}

TEST_F(Tables, NamesArePaddedOrLowerCasedOnRequest) {
  EXPECT_EQ(TabelNaam(kPersons, 1, 0), "Person");
  EXPECT_EQ(TabelNaam(kRelations, 2, 0), "Marriages");
  EXPECT_EQ(TabelNaam(kPersons, 2, kNamePadded), std::string("Persons\0\0", 9));
  EXPECT_EQ(TabelNaam(0, 1, 0), "");
}

}  // namespace
}  // namespace tolbrix::engine
