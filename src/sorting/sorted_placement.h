// Keeping a table's open sort index in order without sorting it again: the place of one key
// found by binary search, and one record put in at its place. The index stores no keys, so
// each probe keys its record anew.
#pragma once

#include <cstdint>
#include <string>

#include "sorting/sort_key.h"

namespace tolbrix::sorting {

// SortIndexZoek's flag: make the key from the record first, over the key given.
inline constexpr std::int32_t kKeyFromRecord = 0x400;

// The first position in [low, high) whose key is not below key, or the window's end. With a
// record and its present position as hint, the search runs on the side of that position
// where the record now belongs: R = hint or hint + 1 means it is in place.
std::int32_t SortIndexZoek(std::string& key, const KeyExpression& expression, int table, std::int32_t low,
                           std::int32_t high, std::int32_t record, std::int32_t hint, std::int32_t flags);

// Puts the record in at its sorted place; a negative number puts it in marked. With an empty
// expression the index is in record-number order.
void SortIndexInvoegen(int table, std::int32_t record, const KeyExpression& expression);

}  // namespace tolbrix::sorting
