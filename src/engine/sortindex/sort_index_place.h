// Putting a new list in place as one of a table's sort indexes: the selection commands and
// the output programs' SELECT make their result a sort index this way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolbrix::engine {

struct SortIndexTexts {
  std::string selection;  // TABELSEL
  std::string sort;       // TABELSORT
  std::string mark;       // TABELMARK
};

// Writes the entries (a negative one marks its record) to the work file of index 0, puts that
// file in place of index `target` with the texts and the count of its marks, and makes it the
// table's current index. False, with every index as it was, when the work file cannot be written.
[[nodiscard]] bool placeSortIndex(int table, int target, const std::vector<std::int32_t>& entries,
                                  const SortIndexTexts& texts);

}  // namespace tolbrix::engine
