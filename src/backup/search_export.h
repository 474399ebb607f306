// ZoekExport: the search files that the search tool searches, one per table of a genealogy:
// "TQZOEK\<name>.PZ1" for the persons and ".PZ2" for the relations below the current folder, a
// header of column titles and one line per living record (docs/formats/search-files.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::backup {

// Quotes a value as the search files do: double quotes written as "<34>".
std::string quotedSearchValue(std::string_view text);

// The header of a table's file, and the line of its buffered record, number `record`.
std::string searchHeader(int table);
std::string searchLine(int table, std::int32_t record);

// Writes the genealogy's search files (path without extension); true when the user stopped.
// A stop or a file that cannot be written leaves none of them behind; tables that cannot be
// opened write nothing. Afterwards no genealogy is open.
bool ZoekExport(std::string_view genealogy);

}  // namespace tolbrix::backup
