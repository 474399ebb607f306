// What the check knows of one person or marriage and of the relatives around it, read from the
// genealogy once per record. The rules judge these facts alone, so they can be tested without
// a genealogy on disk.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/date_ranges.h"

namespace tolbrix::check {

using Record = std::int32_t;

enum PersonDate : int { kBirth, kBaptism, kDeath, kBurial, kExtraPersonDate };
enum RelationDate : int { kCivil, kChurch, kDivorce, kFirstExtra, kSecondExtra };
inline constexpr std::size_t kDatesPerRecord = 5;

inline std::string withoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// A date field's text as stored and its range. The text is a view of what the check keeps of the
// record, so a walk hands a record's dates and its relatives' on without copying them; it is
// shown and compared padded to the width of the date format.
struct DateFact {
  std::string_view stored;
  DateRange range;
  std::size_t width = 0;  // of the date format

  std::string text() const {
    std::string padded(stored);
    if (padded.size() < width) padded.resize(width, ' ');
    return padded;
  }
  // In brackets as typed: the padding would stand as blanks inside them.
  std::string shown() const { return "(" + withoutTrailingBlanks(stored) + ")"; }
};
using Dates = std::array<DateFact, kDatesPerRecord>;

// A date field of the record under check, for the tests of its form.
struct DateField {
  std::string_view name;  // the field's name, kept for the whole run
  std::string text;       // padded like DateFact::text()
};

struct ParentFacts {
  std::string sex;
  Dates dates;
};

struct MarriageFacts {
  Record record = 0;
  Record husband = 0;
  Record wife = 0;
  Dates dates;
};

struct SiblingFacts {
  Record record = 0;
  std::string_view birthText;    // as stored
  std::string_view baptismText;  // as stored
  DateFact birth;
};

struct PersonFacts {
  Record record = 0;
  std::string sex, surname, givenNames;
  Dates dates;
  std::vector<DateField> dateFields;
  Record father = 0, mother = 0;
  std::optional<ParentFacts> fatherFacts, motherFacts;  // read when the parent is known
  std::vector<MarriageFacts> marriages;                 // in the order of the relation index
  std::int32_t children = 0;
  std::vector<MarriageFacts> parentsMarriages;
  std::vector<SiblingFacts> siblings;         // record order, the person included
  std::vector<SiblingFacts> siblingsByBirth;  // by birth date, the person included
};

struct MarriageRecordFacts {
  Record record = 0;
  Record husband = 0, wife = 0;
  std::string husbandSex, wifeSex;  // upper-cased
  DateRange civil, church;
  std::vector<DateField> dateFields;
};

// The sets of checks, as the bits of CHECKOPTIES.
enum CheckOption : std::int32_t {
  kCheckDuplicates = 0x001,
  kCheckNames = 0x002,
  kCheckSex = 0x004,
  kCheckDateForms = 0x008,
  kCheckIncompleteDates = 0x010,
  kCheckChronology = 0x020,
  kCheckIsolated = 0x040,
  kCheckMarriagePartners = 0x080,
  kCheckParentsMarriage = 0x100,
  kCheckWithoutParents = 0x200,
  kCheckMarriagesWithoutPartners = 0x400,
  kCheckAgeLimits = 0x800,
};
inline constexpr std::int32_t kPersonChecks = 0xBFF;
inline constexpr std::int32_t kMarriageChecks = 0x419;

// The age limits of texts 400 to 407, each as a duration YYYYMMDD.
enum AgeLimit : int {
  kManMinimum,
  kWomanMinimum,
  kFatherMaximum,
  kMotherMaximum,
  kDeathMaximum,
  kMarriageMaximum,
  kBaptismDelay,
  kBurialDelay,
};
inline constexpr std::size_t kAgeLimits = 8;

// What stays the same for a whole run.
struct CheckSettings {
  std::int32_t options = 0;
  std::array<std::int32_t, kAgeLimits> limits{};
  DateReading reading;
  std::int32_t today = 0;
  char male = 'M', female = 'V';
  std::string givenNamesField, surnameField, sexField;  // field names for the findings
};

// One line of the report after the record's head: text a, x, text b, y, text c. A text
// number of -1 adds nothing. A line of its own, without the head, is a debugging aid.
struct Finding {
  Finding() = default;
  explicit Finding(int a, std::string xValue = {}, int b = -1, std::string yValue = {}, int c = -1)
      : textA(a), x(std::move(xValue)), textB(b), y(std::move(yValue)), textC(c) {}
  static Finding line(std::string text) {
    Finding finding;
    finding.ownLine = std::move(text);
    return finding;
  }

  int textA = -1;
  std::string x;
  int textB = -1;
  std::string y;
  int textC = -1;
  std::string ownLine;
  bool operator==(const Finding&) const = default;
};
using Findings = std::vector<Finding>;

}  // namespace tolbrix::check
