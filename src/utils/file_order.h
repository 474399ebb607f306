// A list in name order reads its persons in the order of the file (sorting/index_order.h) and
// keeps what each gives small until it is written in its own order, the texts that many share once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"

namespace tolbrix::utils {

// How a list reads its persons. It walks them in the order of the file more than once: for its
// sort, then for its lines. While their records fit in those kept in memory they stay there
// between the walks. A larger genealogy's persons pass through in long reads without being kept:
// reading the file again from the system's cache costs less than keeping a million records and
// clearing the fresh memory that they take, never to be read again.
unsigned listReads();

// Texts that many persons share (names, places), each kept once. A million persons share a few
// hundred thousand texts, which are found through one table of slots, each with a part of its
// text's hash, so that a look goes to one place in the table and to the text it may be.
class SharedTexts {
 public:
  std::uint32_t idOf(std::string_view text);
  const std::string& text(std::uint32_t id) const { return texts_[id]; }

 private:
  void grow();

  std::deque<std::string> texts_;
  base::LargePagedVector<std::uint64_t> slots_;  // the hash's high half and the id + 1; 0 for a free slot
};

}  // namespace tolbrix::utils
