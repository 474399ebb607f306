// The search files that the search tool reads are written by a writer that the module is
// given; without one, the jobs that write them do nothing.
#pragma once

#include <functional>
#include <string_view>

namespace tolbrix::backup {

// Writes the search files of one genealogy; false when the user stopped.
using SearchFileWriter = std::function<bool(std::string_view genealogy)>;
void setSearchFileWriter(SearchFileWriter writer);
bool writeSearchFiles(std::string_view genealogy);

}  // namespace tolbrix::backup
