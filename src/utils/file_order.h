// A list in the order of the sort index reads its persons in the order of the file: a walk in
// name order through a genealogy larger than the records kept in memory would read the file
// again for nearly every person. What each person gives is kept small until the list is written
// in its own order, the texts that many share once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tolbrix::utils {

// Every place of the table's sort index (0 for the first) with its record, in record order.
struct IndexPlace {
  std::int32_t record = 0;
  std::int32_t place = 0;
};
std::vector<IndexPlace> sortIndexInFileOrder(int table);
// The same for the `count` places from `first` on (cut at the end of the index): a list too
// large to hold whole is gathered window by window.
std::vector<IndexPlace> sortIndexInFileOrder(int table, std::int32_t first, std::int32_t count);

// Texts that many persons share (names, places), each kept once.
class SharedTexts {
 public:
  std::uint32_t idOf(const std::string& text);
  const std::string& text(std::uint32_t id) const { return texts_[id]; }

 private:
  std::deque<std::string> texts_;  // a deque keeps its texts in place for the views below
  std::unordered_map<std::string_view, std::uint32_t> ids_;
};

}  // namespace tolbrix::utils
