// GdBestandenKiezen: the four GD files to read, the target genealogy (a new one, or an existing
// one that is emptied) with its definition, the two options and the links of the GD items to
// the target's fields, the default ones or those made on the linking screens.
#pragma once

#include <string>
#include <vector>

#include "exchange/gd/gd_file_set.h"
#include "exchange/import_target.h"

namespace tolbrix::exchange::gd {

// The links of one table: per target field (the fields that the screens offer, in order) the
// GD items that fill it, one byte per item.
struct TargetLinks {
  std::vector<int> fields;
  std::vector<std::string> items;
};

struct ImportChoice {
  GdFileNames files;
  bool qualifiersAsWords = true;
  bool keepNumbers = true;
  TargetLinks persons, relations;
};

// True when the user confirmed; the target's definition is read then and STAMFILE names it.
bool GdBestandenKiezen(ImportTarget& target, ImportChoice& choice);

const TargetTexts& gdTargetTexts();

// The default links of the table: each GD item goes to the field that its language text names.
TargetLinks defaultLinks(int table);

}  // namespace tolbrix::exchange::gd
