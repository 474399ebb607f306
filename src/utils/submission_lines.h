// The lines of a surname submission and the periods behind them. For each surname the places at
// which it has dated data are gathered, each place's years joined into periods; the periods that
// the settings allow become edit lines of 86 characters, which the user reviews and which become
// the surname lines of 70 characters. The member line of 119 characters describes the sender.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::utils {

inline constexpr int kEditLineLength = 86, kSurnameLineLength = 70, kMemberLineLength = 119;

struct SubmissionLine {
  std::string surname, place, province, country;
  int firstYear = 0, lastYear = 0;
  std::string member;
};

std::string editLine(const SubmissionLine& line);
// A surname line taken in again: padded or cut to its width first, since an editor may have cut
// its trailing blanks, then spread into the edit line's columns.
std::string editLineFromSurnameLine(std::string_view surnameLine);
std::string surnameLineFromEditLine(std::string_view editLine);
// Any line read back: padded or cut to its width.
std::string fittedLine(std::string_view line, int width);

struct Member {
  std::string number, surname, initials, sex, address, postcode, town, country, bbs, printed;
};
std::string memberLine(const Member& member);

// The place prefixes of a prefix file: " WORD WORD ", in capitals.
std::string prefixListOf(std::string_view fileText);
// The name under which a place is looked up: prefixes moved behind (" 's-Kwastendam" becomes
// "Kwastendam, 's-"), a remark in parentheses kept behind one blank.
std::string placeKey(std::string_view name, std::string_view prefixes);

struct PeriodSettings {
  int gap = 0;       // a year closer than this to a period joins it
  int shortest = 0;  // last year minus first year, at least
  int fewestData = 0, fewestPersons = 0;
  int boundaryYear = 0;  // a period must begin before it
};

struct PlaceEntry {
  std::string name, province, country;
  int firstYear = 0, lastYear = 0;
  int data = 0, persons = 0;
  std::int32_t lastPerson = 0;  // each person counts once per entry
};

// One dated datum of a person at a place; nothing for an empty place or year 0.
void addDatum(std::vector<PlaceEntry>& entries, std::string_view place, int year, std::int32_t person,
              int gap);
// One pass joining the periods of one place that touch or lie closer than the gap; true when it
// joined any.
bool mergePass(std::vector<PlaceEntry>& entries, int gap);
// The counts and the boundary year allow the entry.
bool countsAllow(const PlaceEntry& entry, const PeriodSettings& settings);
// The period is long enough and its years are plausible.
bool periodAllowed(const PlaceEntry& entry, const PeriodSettings& settings);
// The named entries in writing order: by name, a longer name before its own beginning, then by
// the first year; the names themselves stay as they are.
std::vector<std::size_t> writingOrder(const std::vector<PlaceEntry>& entries);

// A-z compared without case, as the entries' names are.
bool samePlace(std::string_view a, std::string_view b);

}  // namespace tolbrix::utils
