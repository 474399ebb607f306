// GdExportDoel: the base name of the four GD files to write, the links between the GD items and
// the genealogy's fields (the standard ones, or made on the linking screens) and the last
// question. It writes no file and refuses a base name for which a GD file exists already.
#pragma once

#include <string>
#include <vector>

#include "exchange/gd/gd_file_set.h"

namespace tolbrix::exchange::gd {

struct ExportTarget {
  GdFileNames files;
  // Element g: the genealogy fields of GD item g, one byte per field; element 0 stays empty.
  std::vector<std::string> personLinks, relationLinks;
};

// True when the user confirmed the export.
bool GdExportDoel(ExportTarget& target);

// The four names of a base name.
GdFileNames gdFilesOf(const std::string& base);

}  // namespace tolbrix::exchange::gd
