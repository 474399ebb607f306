// Writing one record from its table's buffer, as the record screens do it: stamped with
// today's date when asked, written with its pointer pair and handed to the disk. A write that
// fails is told to the user with the file it failed on.
#pragma once

#include <cstdint>

namespace tolbrix::records::view {

enum class Stamp : bool { Unchanged, Today };

// True when the record was written.
bool writeBuffer(int table, std::int32_t record, Stamp stamp);

// Hands a change of records in both tables to the disk, such as a deletion with the links it
// clears: the screen may show the change as done once this is true. A flush that fails is told.
bool flushChange();

// Today's date in the genealogy's date format, into the table's change-date field.
void stampChangeDate(int table);

}  // namespace tolbrix::records::view
