// Opening a genealogy's tables: per table a data file and an index file, once the memo file;
// for the whole genealogy also its sort files (the index-information file and the sort
// indexes) are brought into place, read and opened. Closing reverses it and saves them; flushing
// hands what was written to the disk. Also the display names of the tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace tolbrix::engine {

// The result of TabelOpenen, which the opener keeps in FILESOPEN.
enum TableOpenResult : std::int32_t {
  kTablesOpen = -1,
  kTableNotOpened = 0,       // a file did not open; that table's files are closed again
  kDataFileWrongLength = 2,  // a data file is no whole number of records; everything is closed
};

// Bits of TabelOpenen's flags.
enum TableOpenFlag : int {
  kOpenReadOnly = 1,      // implies kSortFilesInTemp
  kSortFilesInTemp = 2,   // keep the sort files in the temporary folder
  kWholeRecordsOnly = 4,  // a data file cut short opens with its whole records
};

inline std::int32_t FILESOPEN = kTableNotOpened;  // the open state of the genealogy
inline std::string STAMFILE;  // drive, folder and name of the open genealogy, no extension

// Opens table t of the genealogy called name (folder and name, no extension), or every table
// with t = 0. Missing files are made, unless the genealogy is opened read-only.
TableOpenResult TabelOpenen(std::string_view name, int table, int flags);
// Closes table t's data and index files (and the memo file with the last of them). With t = 0
// closes every table and saves the sort indexes and the index-information file.
void TabelSluiten(int table);
// Hands the written data, index and memo files of the table to the disk; the first failure is
// the result.
platform::Status TabelFlush(int table);
// Hands what was written to the table's data, index and memo files to the system, without
// waiting for the disk: a write that the files still held fails here (a full disk), where the
// caller hears of it, and not unseen when they are closed. The first failure is the result.
[[nodiscard]] platform::Status handOverTable(int table);

enum TableNameFlag : int { kNameInSentence = 1, kNamePadded = 2 };
// NAAM2 when which is 2, else NAAM1; lower case inside a sentence when the language wants it,
// or padded to the longest name of its kind.
std::string TabelNaam(int table, int which, int flags);

}  // namespace tolbrix::engine
