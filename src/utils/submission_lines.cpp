#include "utils/submission_lines.h"

#include <algorithm>
#include <cstdio>

#include "base/text/letter_case.h"
#include "utils/list_format.h"
#include "utils/trimming.h"

namespace tolbrix::utils {
namespace {

constexpr char kAfterLetters = '\xA0';  // sorts after every letter, so a longer name comes first
constexpr std::string_view kPrefixSeparators = " '`-";

std::string fourDigits(int year) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", std::clamp(year, 0, 9999));
  return digits;
}

struct Column {
  std::size_t at, width;
};
// The surname line's fields in the edit line.
constexpr Column kEditColumns[] = {{0, 25}, {26, 25}, {52, 3}, {56, 3}, {60, 4}, {65, 4}, {80, 6}};

}  // namespace

std::string fittedLine(std::string_view line, int width) {
  return fitted(line, width);
}

std::string editLine(const SubmissionLine& line) {
  return fitted(line.surname, 25) + ' ' + fitted(line.place, 25) + ' ' + fitted(line.province, 3) + ' ' +
         fitted(line.country, 3) + ' ' + fourDigits(line.firstYear) + '-' + fourDigits(line.lastYear) +
         std::string(11, ' ') + fitted(line.member, 6);
}

std::string editLineFromSurnameLine(std::string_view surnameLine) {
  const std::string line = fitted(surnameLine, kSurnameLineLength);
  std::string edit(kEditLineLength, ' ');
  std::size_t from = 0;
  for (const Column& column : kEditColumns) {
    edit.replace(column.at, column.width, line.substr(from, column.width));
    from += column.width;
  }
  edit[64] = '-';
  return edit;
}

std::string surnameLineFromEditLine(std::string_view editLine) {
  const std::string edit = fitted(editLine, kEditLineLength);
  std::string line;
  for (const Column& column : kEditColumns) line += edit.substr(column.at, column.width);
  return line;
}

std::string memberLine(const Member& m) {
  const auto one = [](const std::string& value) { return fitted(rightTrimmed(value), 1); };
  const auto upper = [](const std::string& value, int width) {
    return fitted(base::UPCASE(rightTrimmed(value)), width);
  };
  return fitted(rightTrimmed(m.number), 6) + fitted(rightTrimmed(m.surname), 25) + upper(m.initials, 10) +
         one(m.sex) + fitted(rightTrimmed(m.address), 28) + fitted(rightTrimmed(m.postcode), 7) +
         upper(m.town, 25) + upper(m.country, 15) + one(m.bbs) + one(m.printed);
}

std::string prefixListOf(std::string_view fileText) {
  std::string list = " ";
  std::size_t at = 0;
  while (at < fileText.size()) {
    const auto start = fileText.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    const auto end = std::min(fileText.find_first_of(" \t\r\n", start), fileText.size());
    list += std::string(fileText.substr(start, end - start)) + ' ';
    at = end;
  }
  return base::UPCASE(list);
}

std::string placeKey(std::string_view name, std::string_view prefixes) {
  const auto bracket = name.find('(');
  std::string base = rightTrimmed(name.substr(0, bracket));
  std::string rest =
      bracket == std::string_view::npos ? std::string() : std::string(name.substr(bracket + 1));
  if (!rest.empty()) rest = " (" + rest;
  std::size_t accepted = 0;  // the text up to here is made of prefixes
  bool anyPrefix = false;    // separators alone move nothing
  for (;;) {
    const auto separator = base.find_first_of(kPrefixSeparators, accepted);
    if (separator == std::string::npos) break;
    const std::string word = base::UPCASE(base.substr(accepted, separator - accepted));
    if (!word.empty() && prefixes.find(' ' + word + ' ') == std::string_view::npos) break;
    anyPrefix = anyPrefix || !word.empty();
    accepted = separator + 1;
  }
  if (anyPrefix) base = base.substr(accepted) + ", " + rightTrimmed(base.substr(0, accepted));
  return base + rest;
}

bool samePlace(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

void addDatum(std::vector<PlaceEntry>& entries, std::string_view place, int year, std::int32_t person,
              int gap) {
  if (place.empty() || year <= 0) return;
  for (PlaceEntry& entry : entries) {
    if (!samePlace(entry.name, place)) continue;
    if (year < entry.firstYear && entry.firstYear - year < gap)
      entry.firstYear = year;
    else if (year > entry.lastYear && year - entry.lastYear < gap)
      entry.lastYear = year;
    else
      continue;
    ++entry.data;
    if (entry.lastPerson != person) ++entry.persons;
    entry.lastPerson = person;
    return;
  }
  entries.push_back({std::string(place), "", "", year, year, 1, 1, person});
}

bool mergePass(std::vector<PlaceEntry>& entries, int gap) {
  bool joined = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      PlaceEntry& a = entries[i];
      PlaceEntry& b = entries[j];
      if (a.name.empty() || !samePlace(a.name, b.name)) continue;
      if (a.firstYear > b.lastYear) {
        if (a.firstYear - b.lastYear >= gap) continue;
        a.firstYear = b.firstYear;
      } else if (b.firstYear > a.lastYear) {
        if (b.firstYear - a.lastYear >= gap) continue;
        a.lastYear = b.lastYear;
      } else {
        a.firstYear = std::min(a.firstYear, b.firstYear);
        a.lastYear = std::max(a.lastYear, b.lastYear);
      }
      a.data += b.data;
      a.persons += b.persons;
      b.name.clear();
      joined = true;
    }
  }
  return joined;
}

bool countsAllow(const PlaceEntry& entry, const PeriodSettings& settings) {
  return entry.persons >= settings.fewestPersons && entry.data >= settings.fewestData &&
         entry.firstYear < settings.boundaryYear;
}

bool periodAllowed(const PlaceEntry& entry, const PeriodSettings& settings) {
  return entry.firstYear > 200 && entry.firstYear < 32000 && entry.lastYear > 200 &&
         entry.lastYear - entry.firstYear >= settings.shortest;
}

std::vector<std::size_t> writingOrder(const std::vector<PlaceEntry>& entries) {
  const auto key = [&entries](std::size_t k) {
    char year[8];
    std::snprintf(year, sizeof year, "%4d", entries[k].firstYear % 10000);
    return entries[k].name + kAfterLetters + year;
  };
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < entries.size(); ++k)
    if (!entries[k].name.empty()) order.push_back(k);
  std::stable_sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) {
    const std::string x = key(a), y = key(b);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
      return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
    });
  });
  return order;
}

}  // namespace tolbrix::utils
