// Keeping a table's sort indexes in order when one record is written or deleted, without
// sorting them again: a written record moves to its place by one hinted binary search and one
// block move, a deleted one leaves every index, and the marriages of a changed or deleted person
// move in the relation indexes, whose keys can name the partners.
#pragma once

#include <cstdint>
#include <vector>

namespace tolbrix::records::view {

// Whether the record is new to the table's indexes (it was entered as a new record).
enum class Placement : bool { Changed, New };

// Places the record in every existing sort index of its table, and for a person its marriages
// in the relation indexes; the current index of each table stays current. Sort index 9, a work
// index, is deleted instead.
void placeInSortIndexes(int table, std::int32_t record, Placement placement);

// Takes the record out of every existing sort index of its table (index 9 is deleted), and
// moves the deleted person's marriages to their new places in the relation indexes.
void removeFromSortIndexes(int table, std::int32_t record, const std::vector<std::int32_t>& marriages);

}  // namespace tolbrix::records::view
