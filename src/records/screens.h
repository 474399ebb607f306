// The record screens call one another: the list opens the view and the form, the view opens
// the list to choose a relative and the form to enter one, and both delete. These are their
// entries; each keeps its own state per call, so that they can re-enter one another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::records {

// How the record list is opened.
enum ListFlags : std::int32_t {
  kListBrowse = 0x1,    // Enter opens the form on the record instead of choosing it
  kListChoose = 0x100,  // only Enter chooses; no deletion; the sort-index headers stay unwritten
};

// The list of one table's records in the current sort order. `record` comes back as the
// chosen record, 0 when the user left without choosing (HUIDIGRECORD then holds the cursor's).
void RecordKeuzeLijst(std::string_view title, std::int32_t table, std::int32_t& record, std::int32_t flags);

// The record view of a person among parents, partners and children. Both numbers are read on
// entry and written on return; the result is the kind of a history step that leaves the view
// (1 or 2, for the list to show), else 0.
std::int32_t RecordBeeld(std::int32_t& person, std::int32_t& marriage, std::int32_t flags);

// Entering or changing one record through its form, and writing it when the user saves.
// `written` comes back -1 when the record was written at least once, else 0.
void RecordInvoer(std::int32_t table, std::int32_t record, std::int32_t flags, std::int32_t& written);

// The search by sort key: the position in the table's current sort index of the first record
// whose key is not below the values that the user types for the parts of `definition`; 0 when
// the user left or no key could be made. `entries` is the count of the open index.
std::int32_t SorteerSleutelZoek(std::string& definition, std::int32_t table, std::int32_t entries);

// How a record is deleted.
enum DeleteFlags : std::int32_t {
  kDeleteWithoutQuestion = 0x1,  // the bulk deletion of marked records
  kDeleteKeepSortIndexes = 0x2,  // the caller takes the records out of the sort indexes, all at once
};

// Deletes one person or marriage after asking, clearing every link to it and taking it out of
// the sort indexes. BLADOPSCHERM is 0 afterwards when the record was deleted.
void RecordVerwijder(std::int32_t table, std::int32_t record, std::int32_t flags);

}  // namespace tolbrix::records
