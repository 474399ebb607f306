// Rebuilding index files from the data files: the pairs are copies of the records' own
// pointer fields, so they can always be made again. A deleted record keeps its place with the
// pair (-1, -1), where the free-record search finds it.
#pragma once

#include <string_view>

#include "engine/progress.h"
#include "platform/result.h"

namespace tolbrix::engine {

// Opens and closes single tables of the genealogy for a full rebuild (table open and close).
class TableOpener {
 public:
  virtual ~TableOpener() = default;
  [[nodiscard]] virtual bool open(int table) = 0;
  virtual void close(int table) = 0;
};

// Whether every pair of an open table is the copy of its record's pointers. A program that was
// stopped between writing a record and its pair leaves one that is not, of the right size.
bool indexPairsFitRecords(int table);

// Whether the definition read lays the records out as they were written: the pointers of a few
// records spread over an open table match the pairs its index file keeps of them. True when
// there is nothing to compare. Reads only those few records.
bool sampledPairsFitRecords(int table);

// Rewrites the index file of one open table pair by pair (IndexFileHerbouw(t), t > 0).
[[nodiscard]] platform::Status IndexFileHerbouw(int table, Progress& progress);

// Gives every table a new index file (the steps of IndexFileHerbouw(0) up to the sort
// indexes): with all tables closed, each table's index file is deleted, the table opened
// alone, rebuilt and closed again. A table that cannot be opened is skipped and reported to
// progress. Deleting the sort indexes and opening the genealogy again stay with the caller.
void rebuildAllIndexFiles(std::string_view baseName, TableOpener& opener, Progress& progress);

}  // namespace tolbrix::engine
