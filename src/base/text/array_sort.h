// Sorting a key array together with an index array, so that after the sort index[k] tells where
// the key now at k stood before. Elements 1 to n are sorted; element 0 is never touched. Equal
// keys come out in the order that this quicksort leaves them, which callers show, so the
// partitioning must not change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolbrix::base {

enum SortFlag : unsigned {
  kSortDescending = 1,
  kSortByValue = 2,     // compare the keys' VAL values instead of their bytes
  kSortIndexGiven = 4,  // permute the index as it is instead of filling it with 1 to n
};

// n is limited to the elements that keys holds; index grows to match when it is shorter.
void SorteerLijst(int n, std::vector<std::string>& keys, std::vector<std::int32_t>& index, unsigned flags);

}  // namespace tolbrix::base
