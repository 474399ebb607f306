#include "sorting/index_order.h"

#include <algorithm>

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
  std::sort(places.begin(), places.end(), [](const IndexPlace& a, const IndexPlace& b) {
    return a.record != b.record ? a.record < b.record : a.place < b.place;
  });
  return places;
}

}  // namespace tolbrix::sorting
