// Where the user has been: one stack of visited records per table, stepped back and forward
// as in a browser. The record list pushes kinds 1 and 2, the record view kind 3.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::records {

inline constexpr std::int32_t kHistoryDepth = 100;

// How a visited record was shown; the store only keeps it.
enum class Shown : std::uint8_t { None = 0, ListChoice = 1, ListForm = 2, View = 3 };

// Empties stack `table` when it last belonged to another genealogy; a table below 1 is left.
void HistoryReset(std::string_view owner, std::int32_t table);
// Records a visit; 0 when the current entry already holds it, else the new position.
std::int32_t HistoryPush(std::int32_t table, Shown kind, std::int32_t record);
// One step back or forward: the record now current, 0 (and no move) at either end.
std::int32_t HistoryBack(std::int32_t table);
std::int32_t HistoryForward(std::int32_t table);
Shown HistoryKind(std::int32_t table);

}  // namespace tolbrix::records
