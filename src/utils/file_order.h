// A list in name order reads its persons in the order of the file (sorting/index_order.h) and
// keeps what each gives small until it is written in its own order, the texts that many share once.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory/large_pages.h"
#include "engine/records/record_file.h"

namespace tolbrix::utils {

// A list walks its persons in the order of the file more than once: for its sort, then for its
// lines, and the column export once for each window of its lines. Where the persons' records as
// they stand take more than the records kept in memory may hold, each walk may read the whole
// file again (beyond some 700,000 town persons each one does). While this lasts such persons are
// kept up to the wider bound and, for a list over most of them, read in at its start in long
// reads.
class PersonsKeptForTheList {
 public:
  PersonsKeptForTheList();

 private:
  std::optional<engine::WideRecordKeeping> keeping_;
};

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
