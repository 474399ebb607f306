// The program that wrote a GEDCOM file, as its header names it, and the rule by which files of
// some of them are read: their REFN lines hold the record file number.
#pragma once

#include <string>

#include "gedcom/text/gedcom_line.h"

namespace tolbrix::gedcom {

struct SourceProgram {
  std::string name;     // upper case: the first word of HEAD SOUR, or all of it
  std::string version;  // upper case
};

// A level-1 REFN line of a file from those programs becomes an RFN line.
void applyRefnRule(const SourceProgram& source, GedcomLine& line);
// The same for an upper-case tag of a line of that level.
void applyRefnRule(const SourceProgram& source, int level, std::string& tag);

}  // namespace tolbrix::gedcom
