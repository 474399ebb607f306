// What the import makes of a file's first record and of each value: the source fields that the
// linking screen offers, the links that header names find, and the text that a linked field
// of the genealogy receives. No screen and no genealogy here; the run supplies both.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/ascii/delimited_file.h"

namespace tolbrix::exchange::ascii {

// One-byte links number at most this many columns.
inline constexpr int kMostSourceFields = 255;
// No record of a file is placed beyond this number, so a stray huge number cannot fill the disk.
inline constexpr std::int32_t kLargestRecordNumber = 2'500'000;

struct SourceFields {
  bool header = false;
  // Per column, from column 1: its name in the header, "" without one. A column keeps its
  // position, also when its name is empty.
  std::vector<std::string> names;
};
SourceFields sourceFieldsOf(const std::vector<std::string>& firstRecord);

// The line of source field k on the linking screen.
std::string sourceLine(int column, const std::string& name);

// For each column, the field of the genealogy whose name its header name finds (0: none). The
// lookup gives the field of the table being read, or 0. When two names find one field, only the
// later keeps it.
std::vector<int> headerLinks(const SourceFields& fields,
                             const std::function<int(const std::string&)>& lookup);

// The value of a field of the genealogy from the columns linked to it: the non-empty parts
// joined with blanks. It is present when any of its columns is, and takes the memo prefix of
// the last present column. A fixed value stands in for an empty one.
FieldRead joinedValue(const std::vector<FieldRead>& parts, const std::string& fixedValue);

// What the numbers of a file's records and the places they take show, as they come.
class PlacesMet {
 public:
  void add(std::int64_t number, std::int64_t place);
  // The highest number, when each of 1 to it came once and took its own number as its place.
  std::optional<std::int64_t> identityUpTo() const;
  // Whether each record came at a higher place than those before it.
  bool rising() const { return rising_; }
  std::int64_t highestPlace() const { return highestPlace_; }

 private:
  bool identity_ = true, rising_ = true;
  std::int64_t distinct_ = 0, highest_ = 0, highestPlace_ = 0;
  std::vector<bool> met_;  // while identity_ holds: the numbers met, a bit each
};

inline constexpr int kLabelWidth = 7;
// What stands before a record's messages in the report: its number, right-aligned, before the
// first and blanks of the same width before the others.
class RecordLabel {
 public:
  explicit RecordLabel(std::int64_t place) : place_(place) {}
  std::string next() {
    const std::string number = std::to_string(place_);
    std::string label(
        static_cast<std::size_t>(kLabelWidth - std::min<int>(kLabelWidth, static_cast<int>(number.size()))),
        ' ');
    label += number + " ";
    if (used_) label.assign(label.size(), ' ');
    used_ = true;
    return label;
  }

 private:
  std::int64_t place_;
  bool used_ = false;
};

// The decimal value of a record number or reference; 0 when it is not above 0.
std::int64_t numberOf(const std::string& text);

// How memos are kept: with line breaks (type 46) or on one line (type 47).
enum class MemoKind { Lines, OneLine };
inline constexpr std::string_view kMemoEnd = "\x1b\x1a";
inline constexpr std::string_view kMemoLineBreak = "\x1b\r";
// The memo text to store from a decoded value; stored is the memo held now, up to its end mark.
std::string memoToStore(std::string value, MemoKind kind, MemoPrefix prefix, const std::string& stored);
// A memo's text as stored, cut after its end mark.
std::string storedMemo(const std::string& text);
// A text field's value: tags decoded, line ends kept as the tag "<13>".
std::string textToStore(const std::string& value);

}  // namespace tolbrix::exchange::ascii
