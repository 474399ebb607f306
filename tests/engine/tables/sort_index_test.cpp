#include "engine/sortindex/sort_index.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "base/io/fatal.h"
#include "base/io/swap_array.h"
#include "genealogy_fixture.h"

namespace tolbrix::engine {
namespace {

class SortIndexes : public GenealogyFiles {
 protected:
  // A genealogy of ten living persons, no index-information file: index 1 is rebuilt.
  void openTen() {
    writeGenealogy(std::vector<std::pair<int, int>>(10, {0, 0}));
    ASSERT_EQ(TabelOpenen("T:\\FAM", 0, 0), kTablesOpen);
  }
  std::vector<std::int32_t> entries(int table = kPersons) {
    std::vector<std::int32_t> list;
    for (std::int32_t n = 1; n <= TABEL[table].SORTAANTAL; ++n) {
      const std::int32_t record = TQsortIndexGet(table, n);
      list.push_back(TABEL[table].SORTGEMARKEERD ? -record : record);
    }
    return list;
  }
};

TEST_F(SortIndexes, AreNamedBesideTheGenealogyOrInTheirOwnFolder) {
  BESTAND.PAD = "T:\\DATA\\";
  BESTAND.FILENAAM = "FAM";
  EXPECT_EQ(SortIndexNaam(1, 1), "T:\\DATA\\FAM.X11");
  EXPECT_EQ(SortIndexNaam(2, 9), "T:\\DATA\\FAM.X29");
  EXPECT_EQ(SortIndexNaam(0, 0), "T:\\DATA\\FAM.IXI");
  PROGRAMMASTATUS = kGenealogiesReadOnly;
  EXPECT_EQ(SortIndexNaam(0, 0), "T:\\TEMP\\FAM.IXI");
  EXPECT_NE(BESTAND.IXISTATUS & kIndexInformationInTempFolder, 0);
  base::LOCALPATH = "T:\\MINE\\";
  EXPECT_EQ(SortIndexNaam(1, 2), "T:\\MINE\\FAM.X12");
  BESTAND.FILENAAM = "";
  EXPECT_EQ(SortIndexNaam(1, 1), "");
}

TEST_F(SortIndexes, RebuildIndexOneOverTheLivingRecords) {
  writeGenealogy({{0, 0}, {-1, -1}, {1, 0}, {-1, -1}, {0, 3}});
  ASSERT_EQ(TabelOpenen("T:\\FAM", 0, 0), kTablesOpen);
  EXPECT_EQ(TABEL[kPersons].AANTALRECORDS, 5);
  EXPECT_EQ(TABEL[kPersons].AANTALGEWIST, 2);
  EXPECT_EQ(TABEL[kPersons].HUIDIGEINDEX, 1);
  EXPECT_EQ(TABEL[kPersons].AANTALINDEXEN, 1);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{1, 3, 5}));
  TabelSluiten(0);
  EXPECT_EQ(folder.read("FAM.X11"), sortIndexBytes({1, 3, 5}));
  EXPECT_EQ(folder.read("FAM.X21"), sortIndexBytes({}));
}

TEST_F(SortIndexes, PutBeyondTheEndFillsWithZeros) {
  openTen();
  SortIndexOpenen(kPersons, -3);
  EXPECT_EQ(TABEL[kPersons].HUIDIGEINDEX, 3);
  EXPECT_EQ(TABEL[kPersons].AANTALINDEXEN, 3);
  TQsortIndexPut(kPersons, 5, -7);
  EXPECT_EQ(TABEL[kPersons].SORTAANTAL, 5);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{0, 0, 0, 0, -7}));
  SortIndexKopSchrijf(kPersons);
  EXPECT_EQ(folder.read("FAM.X13"), sortIndexBytes({0, 0, 0, 0, -7}));
}

TEST_F(SortIndexes, GetGivesTheRecordAndWhetherItIsMarked) {
  openTen();
  SortIndexOpenen(kPersons, -2);
  TQsortIndexPut(kPersons, 1, 4);
  TQsortIndexPut(kPersons, 2, -17);
  const struct {
    std::int32_t position;
    std::int32_t record;
    bool marked;
  } cases[] = {{1, 4, false}, {2, 17, true}, {3, 0, false}};
  for (const auto& [position, record, marked] : cases) {
    EXPECT_EQ(TQsortIndexGet(kPersons, position), record) << position;
    EXPECT_EQ(TABEL[kPersons].SORTGEMARKEERD, marked) << position;
  }
  EXPECT_THROW(TQsortIndexGet(kPersons, 0), base::FatalError);
  EXPECT_THROW(TQsortIndexPut(kPersons, -1, 3), base::FatalError);
}

TEST_F(SortIndexes, AnEmptyOrUnreadableIndexGivesWayToTheOneBelow) {
  // Written after the opening, which finds no index-information file and wipes the indexes.
  openTen();
  folder.write("FAM.X12", sortIndexBytes({9, 8}));
  folder.write("FAM.X13", sortIndexBytes({}));
  folder.write("FAM.X14", sortIndexBytes({5, 6}, -3));  // a negative count
  folder.write("FAM.X15", "\x01\x00");                  // shorter than its count
  SortIndexOpenen(kPersons, 5);
  EXPECT_EQ(TABEL[kPersons].HUIDIGEINDEX, 2);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{9, 8}));
  // With no index open and none current, index 8 and those below it are tried.
  SortIndexKopSchrijf(kPersons);
  TABEL[kPersons].HUIDIGEINDEX = 0;
  EXPECT_EQ(TQsortIndexGet(kPersons, 1), 9);
  EXPECT_EQ(TABEL[kPersons].HUIDIGEINDEX, 2);
}

TEST_F(SortIndexes, ACutFileGivesTheEntriesItHolds) {
  openTen();
  std::string cut = sortIndexBytes({4, 5, 6}, 1000);
  cut += "\x07\x00";  // half an entry
  folder.write("FAM.X12", cut);
  SortIndexOpenen(kPersons, 2);
  EXPECT_EQ(TABEL[kPersons].SORTAANTAL, 3);
  EXPECT_EQ(entries(), (std::vector<std::int32_t>{4, 5, 6}));
}

TEST_F(SortIndexes, BlockMovesShiftEntriesAndTheCount) {
  openTen();
  SortIndexOpenen(kPersons, -2);
  for (std::int32_t n = 1; n <= 2000; ++n) TQsortIndexPut(kPersons, n, n);
  IndexBlokKopie(kPersons, 10, 0, static_cast<int>(BlockMove::Up));
  EXPECT_EQ(TABEL[kPersons].SORTAANTAL, 2001);
  EXPECT_EQ(TQsortIndexGet(kPersons, 10), 10);
  EXPECT_EQ(TQsortIndexGet(kPersons, 11), 10);
  EXPECT_EQ(TQsortIndexGet(kPersons, 2001), 2000);
  IndexBlokKopie(kPersons, 11, 0, static_cast<int>(BlockMove::Down));
  EXPECT_EQ(TABEL[kPersons].SORTAANTAL, 2000);
  EXPECT_EQ(TQsortIndexGet(kPersons, 10), 10);
  EXPECT_EQ(TQsortIndexGet(kPersons, 2000), 2000);
  // Removing the last entry moves nothing and shortens the index; entry 0 is never written.
  IndexBlokKopie(kPersons, 2001, 0, static_cast<int>(BlockMove::Down));
  EXPECT_EQ(TABEL[kPersons].SORTAANTAL, 1999);
  IndexBlokKopie(kPersons, 1, 5, static_cast<int>(BlockMove::Down));
  EXPECT_EQ(TQsortIndexGet(kPersons, 1), 1);
  SortIndexKopSchrijf(kPersons);
  const std::string bytes = folder.read("FAM.X12");
  EXPECT_EQ(base::CVL4(bytes.substr(0, 4)), 1999);
  EXPECT_EQ(base::CVL4(bytes.substr(4 * 1999, 4)), 1999);
}

TEST_F(SortIndexes, SelectionArraysFlagListedAndMarkedRecords) {
  openTen();
  SortIndexOpenen(kPersons, -2);
  TQsortIndexPut(kPersons, 1, 3);
  TQsortIndexPut(kPersons, 2, -5);
  TQsortIndexPut(kPersons, 3, 8);
  TQsortIndexPut(kPersons, 4, 2000000000);  // no record of this table
  SelectionArrays arrays = SelectieArraysVul(kPersons, true);
  for (std::int64_t record = 1; record <= 10; ++record) {
    const bool listed = record == 3 || record == 5 || record == 8;
    EXPECT_EQ(base::ARRAYget(arrays.all, record), listed ? -1 : 0) << record;
    EXPECT_EQ(base::ARRAYget(arrays.marked, record), record == 5 ? -1 : 0) << record;
  }
  EXPECT_LE(base::ArrayAantal(arrays.all), 10);
  base::ArraySluiten(arrays.all);
  base::ArraySluiten(arrays.marked);
  EXPECT_EQ(SelectieArraysVul(kPersons, false).marked, base::kNoArray);
  base::ArrayHandle all = base::kAllArrays;
  base::ArraySluiten(all);
}

// Keys in descending record-number order: the key text is the complement of the number.
std::string descendingKey(std::int32_t record) {
  return base::TekstOmkeren(base::MKL4(~record)) + base::TekstOmkeren(base::MKL4(record));
}

TEST_F(SortIndexes, PositionsComeFromTheKeyOrFromAScan) {
  openTen();
  SortIndexOpenen(kPersons, -2);
  const std::vector<std::int32_t> order{9, -7, 5, 3};
  for (std::size_t n = 0; n < order.size(); ++n)
    TQsortIndexPut(kPersons, static_cast<std::int32_t>(n + 1), order[n]);
  CURRENT_GENEALOGY.sort[kPersons][2] = "descending";
  setSortKeyCompiler([](int, std::string_view definition) -> std::optional<SortKeyOf> {
    if (definition != "descending") return std::nullopt;
    return SortKeyOf(descendingKey);
  });
  const struct {
    std::int32_t record;
    std::int32_t position;
  } cases[] = {{9, 1}, {7, 2}, {3, 4}, {6, 3}, {10, 1}, {1, 4}, {-7, 2}, {-6, 0}};
  for (const auto& [record, position] : cases)
    EXPECT_EQ(SortIndexPositie(kPersons, record), position) << record;
  CURRENT_GENEALOGY.sort[kPersons][2].clear();
  EXPECT_EQ(SortIndexPositie(kPersons, 7), 2);
  EXPECT_TRUE(TABEL[kPersons].SORTGEMARKEERD);
  EXPECT_EQ(SortIndexPositie(kPersons, 6), 0);
  setSortKeyCompiler(nullptr);
}

TEST_F(SortIndexes, SearchWithAHintFindsAMovedRecord) {
  openTen();
  SortIndexOpenen(kPersons, -2);
  // Record 4 stands at position 2 among keys 9, 4, 8, 6, 2: it belongs between 6 and 2.
  const std::vector<std::int32_t> order{9, 4, 8, 6, 2};
  for (std::size_t n = 0; n < order.size(); ++n)
    TQsortIndexPut(kPersons, static_cast<std::int32_t>(n + 1), order[n]);
  const SortKeyOf keyOf = descendingKey;
  EXPECT_EQ(SortIndexZoek(keyOf(4), keyOf, SortSearch{kPersons, 1, 5, 4, 2}), 5);
  EXPECT_EQ(SortIndexZoek(keyOf(10), keyOf, SortSearch{kPersons, 1, 5, 0, 0}), 1);
  EXPECT_EQ(SortIndexZoek(keyOf(7), keyOf, SortSearch{kPersons, 1, 0, 0, 0}), 0);
}

TEST_F(SortIndexes, WipingEmptiesTheDefinitions) {
  openTen();
  SortIndexOpenen(kPersons, -4);
  TQsortIndexPut(kPersons, 1, 2);
  CURRENT_GENEALOGY.sort[kPersons][4] = "SURNAME";
  CURRENT_GENEALOGY.markCount[kPersons][4] = 1;
  SortIndexKopSchrijf(kPersons);
  ASSERT_TRUE(exists("FAM.X14"));
  SortIndexWissen(kPersons, 4);
  EXPECT_FALSE(exists("FAM.X14"));
  EXPECT_EQ(CURRENT_GENEALOGY.sort[kPersons][4], "");
  EXPECT_EQ(CURRENT_GENEALOGY.markCount[kPersons][4], 0);
  SortIndexWissen(kPersons, 12);  // no such index: nothing happens
}

TEST_F(SortIndexes, AMillionEntriesOpenQuickly) {
  writeGenealogy({{0, 0}});
  std::vector<std::int32_t> million(1000000);
  for (std::int32_t n = 0; n < 1000000; ++n)
    million[static_cast<std::size_t>(n)] = n % 7 == 0 ? -(n + 1) : n + 1;
  ASSERT_EQ(TabelOpenen("T:\\FAM", 0, 0), kTablesOpen);
  folder.write("FAM.X12", sortIndexBytes(million));
  const auto start = std::chrono::steady_clock::now();
  SortIndexOpenen(kPersons, 2);
  const auto opened = std::chrono::steady_clock::now();
  EXPECT_EQ(SortIndexPositie(kPersons, -999999), 999999);
  const auto found = std::chrono::steady_clock::now();
  std::cout << "opening a million entries: "
            << std::chrono::duration<double, std::milli>(opened - start).count()
            << " ms; a scan to the last: "
            << std::chrono::duration<double, std::milli>(found - opened).count() << " ms\n";
  EXPECT_EQ(TABEL[kPersons].SORTAANTAL, 1000000);
  EXPECT_EQ(TQsortIndexGet(kPersons, 1000000), 1000000);
}

}  // namespace
}  // namespace tolbrix::engine
