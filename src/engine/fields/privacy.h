// The privacy level of a person: whether the person may be published, from the publication
// field, a death date or the age that the birth date gives. Output jobs hide every record whose
// level is above the privacy limit in force.
#pragma once

#include <cstdint>
#include <string>

#include "engine/fields/display_state.h"
#include "engine/model.h"

namespace tolbrix::engine {

// The level of the person in a record image of the person table.
std::int32_t privacyLevelOf(const std::string& record, std::int32_t recordNumber);

// The level of person n. The buffer is read only when it holds another person, and is put
// back afterwards.
std::int32_t PrivacyStatus(int table, std::int32_t record);

// The one rule of every job whose result leaves the program: whether the record in the table's
// buffer may be let out under the privacy limit in force, from the level worked out when it was
// read (readUnderPrivacyLimit). A marriage's level is the higher of its partners', so a marriage
// is let out only when both partners are.
inline bool letOut(int table) {
  return TABEL[table].PRIVACYNIVEAU <= PRIVACYGRENS;
}
// The same for person n, wherever the buffer stands; its level is worked out only while the
// limit hides anything.
bool personLetOut(std::int32_t person);

// Makes the record layer work out privacy levels and field texts through field access. The
// start-up calls it once; until then records are read without privacy levels.
void useFieldAccess();

}  // namespace tolbrix::engine
