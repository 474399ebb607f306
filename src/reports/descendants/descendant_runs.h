// What the descendant report hands on once its tree stands: the descendant selection that it
// leaves as sort index 9 of the persons, and the run list that carries each person, with his
// record flags, to an output program. Both follow the order that the user chose.
#pragma once

#include <cstdint>
#include <vector>

#include "reports/descendants/descendant_tree.h"

namespace tolbrix::reports::descendants {

// PARVOLGORDEKEUZE.
enum class DescendantOrder : std::int32_t {
  ByGeneration = 1,  // column by column, each from the top
  WalkOrder = 2,     // as the walk met them, repeats included
  SortIndex = 3,     // the order of the person table's sort index 8
};

// Record flags of a run-list entry, as the output program reads them.
inline constexpr std::int32_t kRunRepeated = 0x20;
inline constexpr std::int32_t kRunPartner = 0x80;

struct RunEntry {
  RecordNumber record = 0;
  std::int32_t flags = 0;
  friend bool operator==(const RunEntry&, const RunEntry&) = default;
};

// The persons of the descendant selection. `sortIndex` holds the entries of sort index 8 and is
// read for the third order only.
std::vector<RecordNumber> selectionOf(const DescendantTree& tree, DescendantOrder order,
                                      const std::vector<RecordNumber>& sortIndex);

// The run list of an output program; `selection` is the open sort index 9 (the third order).
std::vector<RunEntry> runListOf(const DescendantTree& tree, DescendantOrder order, RecordNumber root,
                                const std::vector<RecordNumber>& selection);

}  // namespace tolbrix::reports::descendants
