// How one entry of a field order becomes GEDCOM lines: the NAME line with its capitalising rule,
// sex, dates and their event lines, numbers, texts and times, yes/no fields, memos, and the
// husband and wife of a family. Values are read through the field routines, so a record above
// the privacy limit gives no dates, places or texts and carries the privacy text as surname.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/export/tag_lines.h"

namespace tolbrix::gedcom {

// A stored date as a GEDCOM date; nothing when it cannot be converted.
using DateToGedcom = std::function<std::optional<std::string>(std::string_view stored)>;

// Given names in lower case, with the first letter and every letter behind a blank or a period
// in upper case.
std::string capitalisedGivenName(std::string_view given);
// Surname words (separated by blank, apostrophe or backquote) start in upper case, except a
// prefix word (prefixes: upper case, each between blanks) that is not the last word.
std::string capitalisedSurname(std::string_view surname, std::string_view prefixes);
// The GEDCOM sex of a stored value; nothing for an empty one.
std::optional<std::string_view> gedcomSex(std::string_view stored, char male, char female);

// The cross-references of a person and a family: "@I12@", "@F3@".
std::string personId(std::int32_t record);
std::string familyId(std::int32_t family);

// Which records are in the file, by record number. An export of everyone holds every record up to
// the highest, which is then answered without a look at the record's bit: the parents and
// partners asked about lie anywhere among the persons.
class RecordSet {
 public:
  void add(std::int32_t record);
  bool contains(std::int32_t record) const;
  std::int32_t count() const { return count_; }

 private:
  bool holdsEveryRecord() const { return static_cast<std::size_t>(count_) + 1 == members_.size(); }
  std::vector<bool> members_;
  std::int32_t count_ = 0;
};

// The export path, name and type of every field of both tables of the open genealogy, worked
// out once for an export rather than again for every record.
class ExportFields {
 public:
  struct Field {
    TagPath path;   // no text: the field is not exported
    TagPath event;  // of a date field: its path without the last five letters (" DATE")
    std::string name;
    std::int32_t type = 0;
  };
  // The paths cut by the writer that writes them.
  explicit ExportFields(const ExportLineWriter& lines);
  const Field& of(int table, std::int32_t field) const;

 private:
  std::vector<Field> persons_;
  std::vector<Field> relations_;
};

// The plain values of the record in a table's buffer, each read through the field routines
// once: a date field is read for its event line and again for its date.
class BufferedValues {
 public:
  // Another record is in the buffers.
  void forget() { ++generation_; }
  const std::string& plain(int table, std::int32_t field);

 private:
  struct Slot {
    std::uint64_t generation = 0;
    std::string value;
  };
  std::vector<Slot> persons_;
  std::vector<Slot> relations_;
  std::uint64_t generation_ = 1;
};

struct FieldValueRules {
  ExportLineWriter& lines;
  const ExportFields& fields;
  BufferedValues& values;
  const DateToGedcom& date;
  const RecordSet& persons;
  std::uint16_t options = 0;
};

// Writes the lines of one field or event entry of the buffered record of the table.
void writeFieldEntry(const FieldValueRules& rules, int table, std::int32_t entry);

}  // namespace tolbrix::gedcom
