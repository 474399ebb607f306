// The record set of a list job: all records of the table's selection, or the current record
// alone, which the job menu names by a short description.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::print {

enum RecordSet : std::int32_t { kCurrentRecordOnly = 1, kWholeSelection = 2 };  // ALLENKEUZE

struct RecordNaming {
  std::string description;  // "Jan Jansen [12]", or "J. Jansen [12] & M. Pieters [13]"
  std::string label;        // "[12]", or "[12] & [13]"
};

// Reads the record into its table's buffer and names it; a relation by its two partners.
RecordNaming describeRecord(int table, std::int32_t record);

// The job menu's record-set item, "Which persons", its value, and the two lines of its choice.
std::string recordSetTitle(int table);
std::string recordSetValue(int table, const RecordNaming& naming, std::int32_t set, std::int32_t count);
std::string currentRecordChoice(const RecordNaming& naming);
std::string wholeSelectionChoice(int table, std::int32_t count);

}  // namespace tolbrix::print
