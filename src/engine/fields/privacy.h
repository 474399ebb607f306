// The privacy level of a person: whether the person may be published, from the publication
// field, a death date or the age that the birth date gives. Output jobs hide every record whose
// level is above the privacy limit in force.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::engine {

// The level of the person in a record image of the person table.
std::int32_t privacyLevelOf(const std::string& record, std::int32_t recordNumber);

// The level of person n. The buffer is read only when it holds another person, and is put
// back afterwards.
std::int32_t PrivacyStatus(int table, std::int32_t record);

// Makes the record layer work out privacy levels and field texts through field access. The
// start-up calls it once; until then records are read without privacy levels.
void useFieldAccess();

}  // namespace tolbrix::engine
