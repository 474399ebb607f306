// How a job that reads a record file once, from one end to the other, takes its records: while
// its reads go forward, the records ahead come in one long read and are handed out from there,
// kept nowhere else, since the job will not ask for them again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/relations/pointer_index.h"

namespace tolbrix::engine {

class PassingWalk {
 public:
  // Notes a read of record n, and says whether it goes on from the reads before it, forward by
  // small steps (a walk may pass over records that it leaves out), so that the records ahead
  // are worth reading at once.
  bool walksOnTo(RecordNumber record) {
    const bool forward = record > last_ && record - last_ <= kLongestStep;
    steps_ = forward ? std::min(steps_ + 1, kStepsOfAWalk) : 0;
    last_ = record;
    return steps_ >= kStepsOfAWalk;
  }
  // Record n from the last long read, while nothing has been written over it and the records
  // are as long as they were.
  std::optional<std::string_view> record(RecordNumber record, std::size_t length) const {
    if (!holds(record) || length != length_) return std::nullopt;
    return std::string_view(run_.data() + static_cast<std::size_t>(record - first_) * length, length);
  }
  // Room for a long read of `count` records from the first, for the caller to fill; then
  // taken() with the bytes it read.
  std::span<char> runFor(RecordNumber first, RecordNumber count, std::size_t length) {
    first_ = from_ = first;
    count_ = 0;
    length_ = length;
    run_.resize(static_cast<std::size_t>(count) * length);
    return run_;
  }
  void taken(std::size_t bytes) { count_ = length_ == 0 ? 0 : static_cast<RecordNumber>(bytes / length_); }
  // Record n is written: the long read no longer holds what the file does for it. Only its own
  // bytes changed, so the part of the run on the far side of it from the walk still holds: a job
  // that writes each record back after reading it goes on reading from the run.
  void written(RecordNumber record) {
    if (!holds(record)) return;
    if (record <= last_)
      from_ = record + 1;
    else
      count_ = record - first_;
  }

 private:
  static constexpr RecordNumber kLongestStep = 8;
  static constexpr int kStepsOfAWalk = 4;

  bool holds(RecordNumber record) const { return record >= from_ && record < first_ + count_; }

  std::vector<char> run_;   // the records of the last long read
  RecordNumber first_ = 0;  // the first of them
  RecordNumber from_ = 0;   // the first of them that still holds what the file does
  RecordNumber count_ = 0;  // how many were read, from the first; those from from_ on hold the file's
  std::size_t length_ = 0;  // the length of each
  RecordNumber last_ = 0;   // the record of the last read
  int steps_ = 0;           // the steps forward up to it, at most kStepsOfAWalk
};

}  // namespace tolbrix::engine
