// Entering names into the field-name index of the open genealogy, VELDNAAMINDEX: every name
// of every field with its signed field number (person fields positive, relation fields
// negative). VeldNummer (fields/field_access.h) looks names up.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::engine {

// Entry layout: the number as 2 bytes little-endian, CHR$(255), the upper-case name, CHR$(255).
constexpr char kNameMark = '\xFF';

// Adds an entry for a name that is already upper case. An empty name, or one that holds the
// mark, gets no entry.
void addFieldName(std::int32_t number, std::string_view upperName);

void clearFieldNames();

}  // namespace tolbrix::engine
