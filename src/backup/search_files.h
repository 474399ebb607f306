// The search files that the search tool reads are written by a writer that the module is
// given; without one, the jobs that write them do nothing.
#pragma once

#include <functional>
#include <string_view>

namespace tolbrix::backup {

struct SearchFilesMade {
  bool stopped = false;  // by the user, who wants no further genealogy done
  int files = 0;         // written and kept
  bool failed = false;   // a file could not be written whole: none of this genealogy's is kept
};

// Writes the search files of one genealogy, with its catalogue description.
using SearchFileWriter =
    std::function<SearchFilesMade(std::string_view genealogy, std::string_view description)>;
void setSearchFileWriter(SearchFileWriter writer);
SearchFilesMade writeSearchFiles(std::string_view genealogy, std::string_view description);

}  // namespace tolbrix::backup
