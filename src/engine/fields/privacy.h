// The privacy level of a person: whether the person may be published, from the publication
// field, a death date or the age that the birth date gives. Output jobs hide every record whose
// level is above the privacy limit in force.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tolbrix::engine {

// The level of the person in a record image of the person table.
std::int32_t privacyLevelOf(const std::string& record, std::int32_t recordNumber);

// The level of person n. The buffer of the table is used when it holds n; otherwise the stored
// record is read without touching the buffer.
std::int32_t PrivacyStatus(int table, std::int32_t record);

// Where PrivacyStatus finds a stored record: the record layer's reader, which gives the bytes of
// record n or nothing when n is not in the file. Until one is installed, the data file is read.
using StoredRecordReader = std::function<std::optional<std::string>(int table, std::int32_t record)>;
void setStoredRecordReader(StoredRecordReader reader);

}  // namespace tolbrix::engine
