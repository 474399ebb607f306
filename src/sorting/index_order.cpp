#include "sorting/index_order.h"

#include <algorithm>
#include <limits>

#include "engine/model.h"
#include "engine/sortindex/sort_index.h"

namespace tolbrix::sorting {

std::vector<IndexPlace> sortIndexInFileOrder(int table) {
  return sortIndexInFileOrder(table, 0, engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL);
}

std::vector<IndexPlace> sortIndexInFileOrder(int table, std::int32_t first, std::int32_t count) {
  const std::int32_t total = engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
  const std::int32_t end = first + std::min(count, total - first);
  std::vector<IndexPlace> places;
  places.reserve(static_cast<std::size_t>(std::max(end - first, 0)));
  for (std::int32_t i = first; i < end; ++i) places.push_back({engine::TQsortIndexGet(table, i + 1), i});
  return inRecordOrder(std::move(places));
}

std::int32_t windowPlacesFor(std::size_t lineBytes) {
  const std::size_t fit = kWindowBytes / (lineBytes + WindowLines::kBytesAPlace);
  return static_cast<std::int32_t>(
      std::clamp<std::size_t>(fit, kWindowPlaces, std::numeric_limits<std::int32_t>::max()));
}

std::vector<IndexPlace> inRecordOrder(std::vector<IndexPlace> places) {
  if (places.empty()) return places;
  const auto [low, high] =
      std::minmax_element(places.begin(), places.end(),
                          [](const IndexPlace& a, const IndexPlace& b) { return a.record < b.record; });
  const std::int64_t lowest = low->record;
  const auto range = static_cast<std::size_t>(std::int64_t{high->record} - lowest + 1);
  if (range > 4 * places.size() + kCountedRange) {
    std::sort(places.begin(), places.end(), [](const IndexPlace& a, const IndexPlace& b) {
      return a.record != b.record ? a.record < b.record : a.place < b.place;
    });
    return places;
  }
  // A counting sort: places are visited in their order, so those of one record stay in it.
  const auto slot = [lowest](const IndexPlace& at) { return static_cast<std::size_t>(at.record - lowest); };
  std::vector<std::uint32_t> start(range + 1, 0);
  for (const IndexPlace& at : places) ++start[slot(at) + 1];
  for (std::size_t r = 1; r <= range; ++r) start[r] += start[r - 1];
  std::vector<IndexPlace> ordered(places.size());
  for (const IndexPlace& at : places) ordered[start[slot(at)]++] = at;
  return ordered;
}

void WindowLines::start(std::int32_t places) {
  spans_.assign(static_cast<std::size_t>(places), {});
  blocksUsed_ = 0;
}

void WindowLines::put(std::int32_t place, std::string_view line) {
  // A line goes into the block in use while it fits within the block's room, else into the
  // next one, which a line longer than a block has to itself.
  if (blocksUsed_ == 0 ||
      blocks_[blocksUsed_ - 1].size() + line.size() > blocks_[blocksUsed_ - 1].capacity()) {
    if (blocksUsed_ == blocks_.size()) blocks_.emplace_back();
    std::string& fresh = blocks_[blocksUsed_++];
    fresh.clear();
    fresh.reserve(std::max(blockBytes_, line.size()));
  }
  std::string& block = blocks_[blocksUsed_ - 1];
  spans_[static_cast<std::size_t>(place)] = {blocksUsed_ - 1, block.size(), line.size()};
  block.append(line);
}

std::string_view WindowLines::at(std::int32_t place) const {
  const Span& span = spans_[static_cast<std::size_t>(place)];
  return std::string_view(blocks_[span.block]).substr(span.start, span.length);
}

}  // namespace tolbrix::sorting
