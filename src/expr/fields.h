// What the compilers need to know of the open genealogy's fields: a field's number by name, its
// type and its stored name. Person fields are positive, relation fields negative.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::expr {

// 0 when no table has a field of that name.
int fieldNumber(std::string_view name);
// VELDTYPE of the field, 0 when there is none.
std::int32_t fieldType(int field);
// VELDNAAM without trailing blanks.
std::string fieldName(int field);

// A field reference in code holds the field number in one byte.
constexpr int kMaxFieldInCode = 255;

// Where a field may stand, by its type.
bool isNumberField(int field);
bool isDateField(int field);
bool isYesNoField(int field);

}  // namespace tolbrix::expr
