// Which GEDCOM tag path each field gets in one export: the fields of a table on the left, the
// tag paths in use on the right, linked on the shared linking screen, and written back into the
// definition's tag texts in memory when the user goes on. The definition file is not changed.
#pragma once

#include <string_view>
#include <vector>

#include "exchange/field_links.h"

namespace tolbrix::gedcom {

struct ExportTagLinks {
  exchange::LinkList fields;
  exchange::LinkList tags;
  std::vector<int> fieldNumbers;  // beside each field row, so that no number is read from a line
  exchange::FieldLinks links{0, 0, exchange::kLeftOneLink};
};

// The listed fields (the roles that the export writes by its own rules left out), and each
// tag path in byte order, linked to the field that carries it.
ExportTagLinks buildExportTagLinks(int table, std::string_view outputName);

// The path of each listed field becomes its linked one: written over the old path when it is
// not longer, else appended to the tag texts; a field without a link gets an empty path.
void applyExportTagLinks(int table, const ExportTagLinks& links);

// The export path of a field: its tag text up to the first "/".
std::string exportPathOf(int table, int field);

}  // namespace tolbrix::gedcom
