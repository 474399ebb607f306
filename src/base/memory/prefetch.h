// A hint to the processor that a place in memory is about to be read. A walk that knows which
// places its next records will look up asks for them a few records ahead, so that those
// look-ups find them in the cache instead of each waiting for memory.
#pragma once

namespace tolbrix::base {

// Out of line on purpose: the compiler drops a hint that it sees only under a condition, and
// a call to a function beside the caller whose only work is the hint.
void prefetch(const void* place);

}  // namespace tolbrix::base
