// The sort indexes of a table: up to nine files, each an ordered list of the table's record
// numbers (a sorted and possibly filtered view) in which a negative entry marks its record.
// One index per table is open at a time, held whole in memory; the record lists, selections
// and marks walk the table through it. The file layout is docs/formats/sort-index.md.
#pragma once

#include <cstdint>
#include <string>

#include "base/io/swap_array.h"
#include "engine/sortindex/sort_keys.h"

namespace tolbrix::engine {

// The file of sort index i of table t; table 0 names the index-information file. "" when no
// genealogy is open.
std::string SortIndexNaam(int table, int index);

// Makes index n of the table current; a negative n makes index -n anew and empty. An index
// whose file is missing or empty gives way to the one below it; when none is left, and for
// n = 0, index 1 is rebuilt over the living records in record-number order.
void SortIndexOpenen(int table, int index);

// The record number of entry n (its absolute value; SORTGEMARKEERD tells whether it was
// marked), 0 beyond the last entry.
std::int32_t TQsortIndexGet(int table, std::int32_t position);
// Writes entry n (negative: marked), first filling the entries up to it with 0.
void TQsortIndexPut(int table, std::int32_t position, std::int32_t entry);
// Ends the open index after its first count entries (a rebuilt list that came out shorter).
void truncateSortIndex(int table, std::int32_t count);

enum class BlockMove : int { Down = -1, Up = 1 };
// Moves entries first..last (0: the last entry) one place down or up. Moving the last entry
// shrinks or grows the index by one.
void IndexBlokKopie(int table, std::int32_t first, std::int32_t last, int direction);

// The position of the record in the current index, 0 when it is not there. With a key from the
// current sort definition this is the place where the record sorts; a negative record number
// (or no key) scans the index for the record itself.
std::int32_t SortIndexPositie(int table, std::int32_t record);

// The first position from low whose key is not below key; with a record and its present
// position as hint, searches around that position. The key of entry n is keyOf(entry n).
struct SortSearch {
  int table = 0;
  std::int32_t low = 1;
  std::int32_t high = 0;
  std::int32_t record = 0;
  std::int32_t hint = 0;
};
std::int32_t SortIndexZoek(const std::string& key, const SortKeyOf& keyOf, const SortSearch& search);

// Writes the entries and the count of the table's open index (0: every table) and closes it.
void SortIndexKopSchrijf(int table);
// Deletes the files of index i of the table (0: all nine; table 0: every table) and empties
// their definitions and marks. An open index is not closed here.
void SortIndexWissen(int table, int index);

// Flag arrays over record numbers from the current index: every listed record in all, the
// marked ones in marked (when wanted). The caller closes both.
struct SelectionArrays {
  base::ArrayHandle all = base::kNoArray;
  base::ArrayHandle marked = base::kNoArray;
};
SelectionArrays SelectieArraysVul(int table, bool wantMarked);

// Whether table t has an open sort index, with or without a file.
bool sortIndexOpen(int table);

}  // namespace tolbrix::engine
