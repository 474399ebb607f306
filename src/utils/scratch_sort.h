// The utilities sort the persons into the scratch sort index 9 when the current order is not the
// one they need. Whatever way the utility ends, the scratch index goes and index 8 comes back.
#pragma once

#include <string>

namespace tolbrix::utils {

inline constexpr int kScratchSortIndex = 9;
inline constexpr int kStandardSortIndex = 8;

class ScratchSort {
 public:
  ScratchSort() = default;
  ~ScratchSort();
  ScratchSort(const ScratchSort&) = delete;
  ScratchSort& operator=(const ScratchSort&) = delete;

  // Sorts the persons by the definition into index 9; false when the sort was stopped or the
  // definition did not compile.
  [[nodiscard]] bool sortPersons(std::string definition);
};

// The definition of the person table's current sort index.
std::string currentPersonSort();
// Whether a person field holds a memo, or a date.
bool isPersonMemoField(int field);
bool isPersonDateField(int field);
// A person field's name as the definition spells it.
std::string personFieldName(int field);

}  // namespace tolbrix::utils
