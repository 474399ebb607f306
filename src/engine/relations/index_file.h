// A table's index file: per record the pair of records it points to, kept in step with the data
// file by the record layer. The file is read once into memory (pointer_index.h) when it is
// first used; every pair written goes to the file and to memory together.
#pragma once

#include <cstdint>

#include "engine/relations/pointer_index.h"
#include "platform/result.h"

namespace tolbrix::engine {

// Reads the table's open index file into memory. Only whole entries count; a file that cannot
// be read leaves the table with no pairs and says why.
[[nodiscard]] platform::Status IndexFileLaden(int table);
// Forgets the pairs in memory; the table's files are being closed or rebuilt.
void IndexFileVergeten(int table);

// The pair of a record; (0, 0) beyond the record count. A record number below 1 is a
// programming error.
PointerPair IndexFileGet(int table, RecordNumber record);
// Writes the pair of a record; the file grows when the record lies beyond it.
[[nodiscard]] platform::Status IndexFilePut(int table, RecordNumber record, PointerPair pair);

// The pairs in memory of a table, loading them first when the index file is open but unread.
const PointerIndex& pointerIndexOf(int table);

}  // namespace tolbrix::engine
