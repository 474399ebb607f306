// Taking a GEDCOM line apart, and the tag path of the current line (the tags of the line and of
// its superiors, level 0 first, such as "INDI BIRT DATE"), which decides what a value means.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::gedcom {

struct GedcomLine {
  int level = 0;         // 0 too for a line that cannot be split
  std::string xref;      // the identifier with both "@", such as "@I12@"; "" when there is none
  std::string tag;       // upper case; "" marks a line that cannot be split
  std::string value;     // a pointer keeps both "@"; elsewhere "@@" is read as one "@"
  bool pointer = false;  // the value is exactly one pointer
  // The blanks that ended a plain value. They are text when a CONC line continues the value,
  // as many programs split a long text just behind a blank.
  std::size_t trailingBlanks = 0;

  bool splits() const { return !tag.empty(); }
};

// The parts of a line without a TAB, as views of it: the tag as it stands and a plain value with
// its "@@" as they stand, for a pass that only looks at a line.
struct LineParts {
  int level = 0;
  std::string_view xref;
  std::string_view tag;  // "" marks a line that cannot be split
  std::string_view value;
  bool pointer = false;
  std::size_t trailingBlanks = 0;

  bool splits() const { return !tag.empty(); }
};
LineParts splitParts(std::string_view line);
// The tag in upper case, into a text that the caller reuses.
void upperTagInto(std::string_view tag, std::string& out);

// Splits one line. Every TAB in line becomes a blank, in the caller's text.
GedcomLine GEDCOMregelSplits(std::string& line);
// The same into a line that a pass reuses, so that its texts keep their room from line to line.
void GEDCOMregelSplits(std::string& line, GedcomLine& split);
// Whether the line splits with a level other than 0, its TABs read as blanks, told without
// taking it apart.
bool splitsBelowLevelZero(std::string_view line);

// The number that the first digit of text starts, such as 123 of "@I123@"; 0 without a digit.
std::int32_t EersteGetal(std::string_view text);

// The text trimmed, with every run of blanks made one blank.
std::string EnkeleSpaties(std::string_view text);

}  // namespace tolbrix::gedcom
