// A hint to the processor that a place in memory is about to be read. The check's walks know
// which relatives the next records will look up; asking for their places a few records ahead
// lets those look-ups find them in the cache instead of each waiting for memory.
#pragma once

namespace tolbrix::check {

// Out of line on purpose: the compiler drops a hint that it sees only under a condition.
void prefetch(const void* place);

}  // namespace tolbrix::check
