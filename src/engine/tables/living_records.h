// Which records of a table are deleted, read from the pointer pairs of its index file: a
// deleted record has the pair (-1, -1). The file is read in large blocks, never record by record.
#pragma once

#include <cstdint>
#include <vector>

namespace tolbrix::engine {

// The records 1 to AANTALRECORDS that are not deleted, in record order.
std::vector<std::int32_t> livingRecords(int table);
std::int32_t deletedRecordCount(int table);

}  // namespace tolbrix::engine
