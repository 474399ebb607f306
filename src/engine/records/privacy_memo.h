// The privacy levels of the persons as the record layer works them out, kept between reads.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "base/memory/prefetch.h"
#include "engine/records/field_source.h"
#include "engine/relations/pointer_index.h"

namespace tolbrix::engine {

// Working out a person's privacy level reads some of its fields, and a marriage's level reads
// both partners, while a report reads the same persons again and again. So the levels are
// kept for the records of the persons' file, apart for each set of settings they were worked
// out under (a sort reads the dates under display options of its own); writing a person
// forgets its level, opening or closing the file all.
class PrivacyLevels {
 public:
  std::optional<int> find(RecordNumber person) const {
    const auto at = static_cast<std::size_t>(person);
    if (at >= levels_.size() || levels_[at] == kUnknown) return std::nullopt;
    return levels_[at];
  }
  void keep(RecordNumber person, int level) {
    if (level <= kUnknown || level > std::numeric_limits<std::int8_t>::max()) return;
    const auto at = static_cast<std::size_t>(person);
    if (at >= levels_.size()) levels_.resize(std::max(at + 1, levels_.size() * 2), kUnknown);
    levels_[at] = static_cast<std::int8_t>(level);
  }
  void forget(RecordNumber person) {
    if (static_cast<std::size_t>(person) < levels_.size())
      levels_[static_cast<std::size_t>(person)] = kUnknown;
  }
  void prefetch(RecordNumber person) const {
    if (person > 0 && static_cast<std::size_t>(person) < levels_.size())
      base::prefetch(&levels_[static_cast<std::size_t>(person)]);
  }

  int file = 0;
  PrivacyInputs inputs;

 private:
  static constexpr std::int8_t kUnknown = std::numeric_limits<std::int8_t>::min();
  std::vector<std::int8_t> levels_;  // by record number
};

class PrivacyMemo {
 public:
  // The levels worked out in this file under these inputs; those of the set used longest ago
  // give way to a new set.
  PrivacyLevels& levelsFor(int file, const PrivacyInputs& inputs) {
    const auto same = [&](const PrivacyLevels& set) { return set.file == file && set.inputs == inputs; };
    auto found = std::find_if(sets_.begin(), sets_.end(), same);
    if (found == sets_.end()) {
      found = sets_.end() - 1;
      *found = {};
      found->file = file;
      found->inputs = inputs;
    }
    std::rotate(sets_.begin(), found, found + 1);
    return sets_.front();
  }
  // The set used last, when it is one of this file's.
  PrivacyLevels* lastUsed(int file) {
    PrivacyLevels& last = sets_.front();
    return file != 0 && last.file == file ? &last : nullptr;
  }
  void forget(int file, RecordNumber person) {
    for (PrivacyLevels& set : sets_)
      if (set.file == file) set.forget(person);
  }
  void forgetFile(int file) {
    for (PrivacyLevels& set : sets_)
      if (set.file == file) set = {};
  }

 private:
  std::array<PrivacyLevels, 4> sets_;
};

PrivacyMemo& privacyMemo();

}  // namespace tolbrix::engine
