#include "check/overlap_index.h"

#include <algorithm>
#include <bit>

namespace tolbrix::check {
namespace {

bool filed(DateRange range) {
  return !range.empty() && range.from <= range.to;
}

std::size_t widthClass(DateRange range) {
  return static_cast<std::size_t>(
      std::bit_width(static_cast<std::uint32_t>(static_cast<std::int64_t>(range.to) - range.from)));
}

}  // namespace

OverlapIndex::OverlapIndex(std::span<const DateRange> ranges) {
  for (std::uint32_t position = 0; position < ranges.size(); ++position) {
    const DateRange range = ranges[position];
    if (!filed(range)) {
      always_.push_back(position);
      continue;
    }
    const std::size_t c = widthClass(range);
    if (classes_.size() <= c) classes_.resize(c + 1);
    classes_[c].widest = std::max(classes_[c].widest, static_cast<std::int64_t>(range.to) - range.from);
    classes_[c].byStart.push_back({range, position});
  }
  for (WidthClass& c : classes_)
    std::sort(c.byStart.begin(), c.byStart.end(),
              [](const Filed& a, const Filed& b) { return a.range.from < b.range.from; });
}

std::pair<std::size_t, std::size_t> OverlapIndex::window(const WidthClass& c, DateRange range) {
  const auto startBelow = [](const Filed& entry, std::int64_t start) { return entry.range.from < start; };
  const auto first = std::lower_bound(c.byStart.begin(), c.byStart.end(), range.from - c.widest, startBelow);
  const auto end =
      std::lower_bound(first, c.byStart.end(), static_cast<std::int64_t>(range.to) + 1, startBelow);
  return {static_cast<std::size_t>(first - c.byStart.begin()),
          static_cast<std::size_t>(end - c.byStart.begin())};
}

std::size_t OverlapIndex::cost(DateRange range) const {
  std::size_t entries = always_.size();
  for (const WidthClass& c : classes_) {
    const auto [first, end] = window(c, range);
    entries += end - first;
  }
  return entries;
}

void OverlapIndex::collect(DateRange range, std::vector<std::uint32_t>& positions) const {
  positions.insert(positions.end(), always_.begin(), always_.end());
  for (const WidthClass& c : classes_) {
    const auto [first, end] = window(c, range);
    for (std::size_t i = first; i < end; ++i)
      if (c.byStart[i].range.to >= range.from) positions.push_back(c.byStart[i].position);
  }
}

}  // namespace tolbrix::check
