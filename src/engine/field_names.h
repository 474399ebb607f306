// The field-name index of the open genealogy: every name of every field, with its signed field
// number (person fields positive, relation fields negative). VELDNAAMINDEX keeps the entries in
// their stored form; a hash of the same entries answers the look-ups.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::engine {

// Entry layout: the number as 2 bytes little-endian, CHR$(255), the upper-case name, CHR$(255).
constexpr char kNameMark = '\xFF';

// Adds an entry for a name that is already upper case. An empty name, or one that holds the
// mark, gets no entry; a name entered earlier keeps its first number.
void addFieldName(std::int32_t number, std::string_view upperName);

// Empties the index.
void clearFieldNames();

// The signed number of the field of that name (blanks around it and case do not matter);
// 0 when no field has it.
std::int32_t VeldNummer(std::string_view name);

}  // namespace tolbrix::engine
