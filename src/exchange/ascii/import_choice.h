// DefFileKiezen: the target of an ASCII import (a new genealogy with its definition, or an
// existing one that the import updates), the input file of each table and, for a new
// genealogy, whether the records keep the numbers of the files.
#pragma once

#include <string>
#include <vector>

#include "exchange/import_target.h"

namespace tolbrix::exchange::ascii {

struct ImportChoice {
  std::vector<std::string> files;  // by table; "" for a table not imported
  bool newGenealogy = false;
  bool keepNumbers = true;
};

// True when the user completed the dialogue; the target's definition is read then and
// STAMFILE names it. False when the user left: nothing of a begun target remains.
bool DefFileKiezen(ImportTarget& target, ImportChoice& choice);

const TargetTexts& asciiTargetTexts();

}  // namespace tolbrix::exchange::ascii
