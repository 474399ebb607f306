#include "gedcom/import/source_program.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace tolbrix::gedcom {
namespace {

// The versions of the programs whose REFN lines hold the record file number.
struct RefnAsRecordNumber {
  std::string_view program;
  std::initializer_list<std::string_view> versions;
};
const RefnAsRecordNumber kRefnAsRecordNumber[] = {
    {"STAMBOOM", {"2.0"}},
    {"TOLBRIX", {"2.1", "2.2", "2.3A", "2.3B"}},
};

}  // namespace

void applyRefnRule(const SourceProgram& source, GedcomLine& line) {
  applyRefnRule(source, line.level, line.tag);
}

void applyRefnRule(const SourceProgram& source, int level, std::string& tag) {
  if (level != 1 || tag != "REFN") return;
  for (const RefnAsRecordNumber& rule : kRefnAsRecordNumber)
    if (rule.program == source.name &&
        std::find(rule.versions.begin(), rule.versions.end(), source.version) != rule.versions.end())
      tag = "RFN";
}

}  // namespace tolbrix::gedcom
