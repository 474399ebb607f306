// How a job that jumps about a record file reads: with the few records beside the one it asks
// for, or that record alone, by whether the neighbours read before were asked for.
#pragma once

#include <algorithm>

#include "engine/relations/pointer_index.h"

namespace tolbrix::engine {

// A job that jumps about a file (a person's parents, then his children, then the next
// person's) may find the records beside the one it asks for useful (a family entered together
// lies together) or not at all (a genealogy whose persons came in no order). So a jump reads the
// few records of its group while the neighbours that the jumps before it brought are asked for,
// and only the record itself while they are not; a jump that lands in the block of the jump
// before it counts as a neighbour asked for.
class NeighbourUse {
 public:
  static constexpr RecordNumber kGroup = 4;

  // The records to read for a jump: its group, or the record alone.
  RecordNumber nextJump() {
    if (readGroup_ && !askedSince_) credit_ = std::max(credit_ - 1, 0);
    askedSince_ = false;
    readGroup_ = credit_ > 0;
    return readGroup_ ? kGroup : 1;
  }
  // A neighbour that came with a jump was asked for.
  void asked() {
    askedSince_ = true;
    gain();
  }
  void landedNear() { gain(); }

 private:
  static constexpr int kMostCredit = 4;
  void gain() { credit_ = std::min(credit_ + 1, kMostCredit); }

  int credit_ = 1;           // the group is read while this is above 0
  bool readGroup_ = true;    // how the last jump read
  bool askedSince_ = false;  // a neighbour was asked for since the last jump
};

}  // namespace tolbrix::engine
