// What one job of the print module shares with the code below it: the records left out of the
// output, which block charts mark and the report walks and output programs pass over.
#pragma once

#include "base/io/swap_array.h"

namespace tolbrix::output {

// A swap array with one 16-bit element per record number (not 0: left out), or 0 between jobs.
inline base::ArrayHandle UITGESLOTEN = 0;

}  // namespace tolbrix::output
