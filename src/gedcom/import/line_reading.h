// How every pass of an import takes its next line: without a byte-order mark, echoed to the
// progress log when the import is debugged, split, and with the REFN rule applied.
#pragma once

#include <cstddef>
#include <string>

#include "gedcom/import/import_observer.h"
#include "gedcom/import/input_lines.h"
#include "gedcom/import/source_program.h"
#include "gedcom/text/gedcom_line.h"

namespace tolbrix::gedcom {

struct ReadLine {
  std::string text;  // as read, without a byte-order mark
  GedcomLine line;
  std::size_t position = 0;  // where the line starts in the input
  bool hadByteOrderMark = false;
};

// A line for a pass that only looks at its parts, split without copying its value.
struct LookedLine {
  LineParts parts;           // views of the input, or of untabbed
  std::string_view tag;      // upper case, with the REFN rule applied
  std::string tagBuffer;     // the tag when it had to change
  std::size_t position = 0;  // where the line starts in the input
  std::string untabbed;      // the line with its TABs made blanks, when it has any
};

enum class RefnRule { Apply, Skip };

// Each reads the next line into read, whose texts keep their room for the lines after it.
void readLine(InputLines& input, const SourceProgram& source, ImportObserver& observer, ReadLine& read,
              RefnRule refn = RefnRule::Apply);
// The same without the echo, for a look ahead that is no part of the pass.
void readLineQuietly(InputLines& input, const SourceProgram& source, ReadLine& read);
// readLine in its two halves, for a pass that splits only the lines it needs: the line taken
// and echoed, then split with the REFN rule applied.
void takeLine(InputLines& input, ImportObserver& observer, ReadLine& read);
void splitLine(ReadLine& read, const SourceProgram& source, RefnRule refn = RefnRule::Apply);
// takeLine, but a line that splits below level 0 is passed over without being copied: false then,
// and read keeps the line before. Lines that the log shows are taken all the same.
[[nodiscard]] bool takeLineUnlessBelowLevelZero(InputLines& input, ImportObserver& observer, ReadLine& read);

// readLine for a LookedLine, whose parts are valid until the next read or seek of input.
void lookAtLine(InputLines& input, const SourceProgram& source, ImportObserver& observer, LookedLine& looked);

// A level-0 line that starts another record; the one that a record read through a pointer ends at.
inline bool startsRecord(const GedcomLine& line) {
  return line.splits() && line.level == 0;
}

}  // namespace tolbrix::gedcom
