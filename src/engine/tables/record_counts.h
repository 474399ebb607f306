// How many records each table of the open genealogy holds, in the words a user reads them.
#pragma once

#include <string>

namespace tolbrix::engine {

// The living records of each table of the open genealogy: "59 persons + 24 marriages". The
// counts stay readable after the tables have been closed.
std::string recordCounts();

}  // namespace tolbrix::engine
