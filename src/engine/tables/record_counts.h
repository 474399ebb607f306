// How many records each table of the open genealogy holds, in the words a user reads them.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::engine {

// The living records of each table of the open genealogy: "59 persons + 24 marriages". The
// counts stay readable after the tables have been closed.
std::string recordCounts();

// The same for what the genealogy's data files hold on disk, in whole records: after writes
// that failed (a full disk), fewer than the tables counted while they were open.
std::string recordCountsOnDisk(std::string_view baseName);

}  // namespace tolbrix::engine
