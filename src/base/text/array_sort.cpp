#include "base/text/array_sort.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "base/text/numbers.h"

namespace tolbrix::base {
namespace {

struct Range {
  int lo;
  int hi;
  int size() const { return hi - lo; }
};

// Byte order as unsigned codes, a prefix first; or the keys' numeric values.
template <typename Key>
class Quicksort {
 public:
  Quicksort(std::vector<Key>& compared, std::vector<std::string>& keys, std::vector<std::int32_t>& index,
            bool descending)
      : compared_(compared), keys_(keys), index_(index), descending_(descending) {}

  // Recurses into the smaller part and loops on the larger, so the depth stays below log2 n; the
  // parts are disjoint, so the order in which they are sorted does not change the result.
  void sort(Range range) {
    while (range.lo < range.hi) {
      const auto [left, right] = partition(range);
      const bool leftSmaller = left.size() < right.size();
      sort(leftSmaller ? left : right);
      range = leftSmaller ? right : left;
    }
  }

 private:
  bool before(const Key& a, const Key& b) const { return descending_ ? b < a : a < b; }

  std::pair<Range, Range> partition(Range range) {
    const Key pivot = compared_[static_cast<std::size_t>((range.lo + range.hi) / 2)];
    int i = range.lo;
    int j = range.hi;
    do {
      while (before(at(i), pivot)) ++i;
      while (before(pivot, at(j))) --j;
      if (j < i) break;
      swap(i, j);
      ++i;
      --j;
    } while (i <= j);
    return {Range{range.lo, j}, Range{i, range.hi}};
  }

  const Key& at(int k) const { return compared_[static_cast<std::size_t>(k)]; }

  void swap(int a, int b) {
    const auto x = static_cast<std::size_t>(a);
    const auto y = static_cast<std::size_t>(b);
    std::swap(index_[x], index_[y]);
    if constexpr (!std::is_same_v<Key, std::string>) std::swap(keys_[x], keys_[y]);
    std::swap(compared_[x], compared_[y]);
  }

  std::vector<Key>& compared_;
  std::vector<std::string>& keys_;
  std::vector<std::int32_t>& index_;
  bool descending_;
};

// std::string compares through char_traits<char>, whose order is that of unsigned char.
static_assert(std::char_traits<char>::lt('\x7f', '\x80'));

}  // namespace

void SorteerLijst(int n, std::vector<std::string>& keys, std::vector<std::int32_t>& index, unsigned flags) {
  n = std::min(n, static_cast<int>(keys.size()) - 1);
  if (n < 1) return;
  if (index.size() < static_cast<std::size_t>(n) + 1) index.resize(static_cast<std::size_t>(n) + 1);
  if (!(flags & kSortIndexGiven)) {
    for (int i = 1; i <= n; ++i) index[static_cast<std::size_t>(i)] = i;
  }
  const bool descending = (flags & kSortDescending) != 0;
  if (flags & kSortByValue) {
    std::vector<double> values(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) values[static_cast<std::size_t>(i)] = VAL(keys[static_cast<std::size_t>(i)]);
    Quicksort<double>(values, keys, index, descending).sort({1, n});
  } else {
    Quicksort<std::string>(keys, keys, index, descending).sort({1, n});
  }
}

}  // namespace tolbrix::base
