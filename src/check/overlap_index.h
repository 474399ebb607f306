// The entries of a list whose date range overlaps a given one, found without looking at every
// entry: the ranges are filed by their width class (the bit length of to - from) and, within a
// class, by their start, so that only starts within one class width before the given range
// need a look. An empty range overlaps everything, so those entries are always among them.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "check/date_ranges.h"

namespace tolbrix::check {

class OverlapIndex {
 public:
  OverlapIndex() = default;
  explicit OverlapIndex(std::span<const DateRange> ranges);

  // How many entries a look for `range` will go through: an upper bound on what collect adds.
  std::size_t cost(DateRange range) const;
  // Adds, in no order, the positions of the ranges that overlap `range` (a non-empty one) and
  // of those that are not filed: the empty ones and any that end before they start.
  void collect(DateRange range, std::vector<std::uint32_t>& positions) const;

 private:
  struct Filed {
    DateRange range;
    std::uint32_t position = 0;
  };
  struct WidthClass {
    std::int64_t widest = 0;
    std::vector<Filed> byStart;
  };
  // The starts of a class that can belong to a range overlapping `range`.
  static std::pair<std::size_t, std::size_t> window(const WidthClass& c, DateRange range);

  std::vector<std::uint32_t> always_;  // empty ranges, and any that end before they start
  std::vector<WidthClass> classes_;
};

}  // namespace tolbrix::check
