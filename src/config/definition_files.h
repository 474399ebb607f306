// The management of genealogy definitions: choosing one from DEFFILES.CAT, editing its general
// settings and its tables, saving the result under a new name (an existing file is never
// overwritten) and offering to convert the open genealogy to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/text_checksum.h"

namespace tolbrix::config {

// The roles that a definition gives fields, as BESTAND keeps them (a relation field negative).
inline constexpr int kPersonRoles[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
inline constexpr int kRelationRoles[] = {21, 22, 23, 24, 25};

// Readies the definition just read for editing: the widths without the memo line count, the
// field places blank on the screen lines, the roles in the field definitions, and the fields
// without a place removed. Gives the stamp of the definition before those fields went, so that
// their loss counts as a change.
struct DefinitionStamp {
  ChecksumPair first, second;
  bool operator==(const DefinitionStamp&) const = default;
};
DefinitionStamp prepareForEditing();

// Two checksum pairs over everything that a definition file holds: a change to any of it shows.
DefinitionStamp DefStempelBerekenen();

// The date format that a setting's edit leaves: an unchanged one always stands, a changed one
// only with "DD", "MM" and "YYYY"; nothing when the typed one is refused.
std::optional<std::string> acceptedDateFormat(std::string_view old, std::string_view typed);
// Gives every date field the width of a new date format.
void applyDateFormat(const std::string& format);

void DefBestanden();

}  // namespace tolbrix::config
