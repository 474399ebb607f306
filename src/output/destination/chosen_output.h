// Opening and letting go of the output that a job's destination menu prepared, shared by the
// jobs that write through the paged writer themselves.
#pragma once

namespace tolbrix::output {

// The screen, or the port or file of APPARAAT unless an output is open already; PRINTDEV is 0
// afterwards when nothing could be opened.
void openChosenOutput();
// After a run to the screen: the screen output is no output to close.
void releaseScreenOutput();

}  // namespace tolbrix::output
