// What the ancestor report hands on once its table stands: the ancestor selection that it
// leaves as sort index 9 of the persons, and the run list of an output program, each entry with
// its record flags and its place in the table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/ancestors/ancestor_table.h"

namespace tolbrix::reports {

struct AncestorRunEntry {
  RecordNumber record = 0;
  std::int32_t flags = 0;  // 0x20 for a repeated occurrence
  Position position = 0;
  friend bool operator==(const AncestorRunEntry&, const AncestorRunEntry&) = default;
};

// The persons of the selection: every ancestor once in ancestor order, or the persons of sort
// index 8 (`sortIndex`) that the table holds, in that order.
std::vector<RecordNumber> ancestorSelection(const AncestorTable& table, bool ancestorOrder, bool oldestFirst,
                                            const std::vector<RecordNumber>& sortIndex);

// The run list: every occurrence in ancestor order, or each person of `selection` once at his
// main occurrence.
std::vector<AncestorRunEntry> ancestorRunList(const AncestorTable& table, bool ancestorOrder,
                                              bool oldestFirst, const std::vector<RecordNumber>& selection);

// An ancestor number as the reports write it; with points, a point before every group of three
// digits counted from the right.
std::string ancestorNumberText(std::uint64_t number, bool withPoints);

}  // namespace tolbrix::reports
