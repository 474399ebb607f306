// How the fields of a source table feed the fields of a target table: built from the roles, the
// names and the GEDCOM tags of the two definitions, and corrected by the user on the linking
// screen. Either several sources feed one target, or one source feeds several targets, each of
// which then has that source alone. Also the test whether two definitions are the same, which
// decides between a copy field for field and a conversion through the links.
#pragma once

#include <string>
#include <vector>

#include "engine/model.h"
#include "transfer/side.h"

namespace tolbrix::transfer {

struct TableLinks {
  bool convert = false;                     // PERKONVERSIE / HUWKONVERSIE
  std::vector<std::vector<int>> sourcesOf;  // by target field: the source fields, in order
  std::vector<std::vector<int>> targetsOf;  // by source field: the target fields, in order
  std::vector<std::string> fixedValue;      // by target field: typed on the linking screen

  TableLinks() = default;
  TableLinks(int sourceCount, int targetCount)
      : sourcesOf(static_cast<std::size_t>(targetCount) + 1),
        targetsOf(static_cast<std::size_t>(sourceCount) + 1),
        fixedValue(sourcesOf.size()) {}
  int sourceCount() const { return static_cast<int>(targetsOf.size()) - 1; }
  int targetCount() const { return static_cast<int>(sourcesOf.size()) - 1; }
};

// VeldKoppelingBouw: the automatic links of a table (persons or relations) from source to target.
TableLinks VeldKoppelingBouw(int table, const Side& source, const Side& target);

// DefinitieVerschil: whether the table's definitions differ in anything that a field-for-field
// copy depends on: field count, date format, the sex and yes/no letters, and per field its
// type, declared length, stored length and place in the record.
bool DefinitieVerschil(int table, const Side& source, const Side& target);

}  // namespace tolbrix::transfer
