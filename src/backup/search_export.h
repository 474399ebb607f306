// ZoekExport: the search files that the search tool searches, one per table of a genealogy:
// "TQZOEK\<name>.PZ1" for the persons and ".PZ2" for the relations below the current folder, a
// header of column titles and one line per living record (docs/formats/search-files.md). The
// tool's settings file records whose files they are, so that namesakes keep files of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backup/search_files.h"

namespace tolbrix::backup {

// Quotes a value as the search files do: double quotes written as "<34>".
std::string quotedSearchValue(std::string_view text);

// The header of a table's file, and the line of its buffered record, number `record`.
std::string searchHeader(int table);
std::string searchLine(int table, std::int32_t record);

// Writes the genealogy's search files (complete path without extension), listed in the search
// tool by its catalogue description (code page 437). A stop or a file that cannot be written
// leaves none of them behind; tables that cannot be opened write nothing. Afterwards no
// genealogy is open.
SearchFilesMade ZoekExport(std::string_view genealogy, std::string_view description = {});

}  // namespace tolbrix::backup
