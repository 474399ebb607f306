#include "utils/surname_lines.h"

#include <algorithm>
#include <cstdio>

#include "utils/text_folding.h"
#include "utils/trimming.h"

namespace tolbrix::utils {
namespace {

constexpr int kSurnameWidth = 25, kValueWidth = 15, kYearsWidth = 10, kCodeWidth = 4;
constexpr std::size_t kFirstValueAt = 26, kLastValueAt = 42, kYearsAt = 58, kCodeAt = 80;
constexpr std::size_t kListedYearsAt = 5, kListedRestAt = 15;
constexpr int kLowestYear = 200, kHighestYear = 32000;
constexpr char kYearMarker = '*';
constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view kProgramLine = "F TOLBRIX 3.51";

void cutBefore(std::string& text, char mark) {
  text.resize(std::min(text.find(mark), text.size()));
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
}

void slashesAsBlanks(std::string& text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '/' || c == '\\'; }, ' ');
}

std::string fourDigits(int year) {
  const std::string digits = "0000" + std::to_string(year);
  return digits.substr(digits.size() - 4);
}

std::string valueOrUnknown(std::string_view value) {
  const std::string trimmed = rightTrimmed(value);
  return trimmed.empty() ? std::string(kUnknownValue) : trimmed;
}

std::string column(std::string_view line, std::size_t at, int width) {
  return at < line.size() ? std::string(line.substr(at, static_cast<std::size_t>(width))) : std::string();
}

}  // namespace

void makeListedSurname(std::string& surname) {
  cutBefore(surname, '(');
  cutBefore(surname, ',');
  slashesAsBlanks(surname);
}

void makeListedValue(std::string& value) {
  slashesAsBlanks(value);
}

std::string listedSurname(std::string_view surname) {
  std::string listed(surname);
  makeListedSurname(listed);
  return listed;
}

std::string listedValue(std::string_view value) {
  std::string listed(value);
  makeListedValue(listed);
  return listed;
}

bool groupListed(const SurnameGroup& group, int minimumSpan) {
  return !group.surname.empty() && group.earliestYear > kLowestYear && group.earliestYear < kHighestYear &&
         group.latestYear > kLowestYear && group.latestYear - group.earliestYear >= minimumSpan;
}

std::string surnameEditLine(const SurnameGroup& group, std::string_view code) {
  const std::string line = fitted(group.surname, kSurnameWidth) + " " +
                           fitted(valueOrUnknown(group.firstValue), kValueWidth) + " " +
                           fitted(valueOrUnknown(group.lastValue), kValueWidth) + " " +
                           fourDigits(group.earliestYear) + kYearMarker + fourDigits(group.latestYear) +
                           kYearMarker + std::string(12, ' ') + fitted(code, kCodeWidth);
  return OEMnaarASCII(line);
}

std::string editLineFromListed(std::string_view line) {
  const std::string padded =
      line.size() < kListedRestAt ? fitted(line, static_cast<int>(kListedRestAt)) : std::string(line);
  const std::string code = fitted(padded.substr(0, kCodeWidth), kCodeWidth);
  const std::string years = fitted(column(padded, kListedYearsAt, kYearsWidth), kYearsWidth);
  const std::string rest = padded.substr(kListedRestAt);
  std::string surname = rest, first, last;
  if (const auto backslash = rest.find('\\'); backslash != std::string::npos) {
    surname = rest.substr(0, backslash);
    const std::string values = rest.substr(backslash + 1);
    const auto slash = values.find('/');
    first = values.substr(0, slash);
    last = slash == std::string::npos ? std::string() : values.substr(slash + 1);
  } else if (const auto slash = rest.find('/'); slash != std::string::npos) {
    surname = rest.substr(0, slash);
    last = rest.substr(slash + 1);
  }
  return fitted(surname, kSurnameWidth) + " " + fitted(first, kValueWidth) + " " + fitted(last, kValueWidth) +
         " " + years + std::string(12, ' ') + code;
}

std::string listedFromEditLine(std::string_view edit) {
  const std::string line = fitted(edit, kSurnameEditLength);
  return line.substr(kCodeAt, kCodeWidth) + " " + line.substr(kYearsAt, kYearsWidth) +
         rightTrimmed(line.substr(0, kSurnameWidth)) + "\\" +
         valueOrUnknown(line.substr(kFirstValueAt, kValueWidth)) + "/" +
         valueOrUnknown(line.substr(kLastValueAt, kValueWidth));
}

bool isCountLine(std::string_view line) {
  return line.substr(0, 2) == "Z ";
}

bool isSurnameLine(std::string_view line) {
  return line.size() > 1 && line[1] != ' ';
}

std::string recountedLine(std::string_view countLine, int count) {
  const std::string after = leftTrimmed(countLine.substr(std::min<std::size_t>(2, countLine.size())));
  const auto blank = after.find(' ');
  const std::string remainder = blank == std::string::npos ? std::string() : after.substr(blank + 1);
  return "Z " + std::to_string(count) + " " + remainder;
}

std::vector<std::string> senderLines(const Sender& sender) {
  std::vector<std::string> lines;
  const auto folded = [&](std::string_view tag, const std::string& value) {
    lines.push_back(std::string(tag) + OEMnaarASCII(value));
  };
  if (!sender.givenName.empty() || !sender.surname.empty())
    folded("N ", sender.givenName + " " + sender.surname);
  if (!sender.address.empty()) folded("A ", sender.address);
  if (!sender.place.empty()) folded("A ", sender.postcode + " " + sender.place);
  if (!sender.telephone.empty()) folded("T ", sender.telephone);
  lines.push_back(std::string(kProgramLine) + sender.version);
  if (!sender.remark.empty()) folded("R ", sender.remark);
  return lines;
}

std::string countLine(int count, std::string_view genealogy) {
  return "Z " + std::to_string(count) + " " + std::string(genealogy) + " P";
}

std::string dateLine(int day, int month, int year) {
  char dayDigits[4];
  std::snprintf(dayDigits, sizeof dayDigits, "%02d", day % 100);
  const std::size_t monthAt = static_cast<std::size_t>(3 * (std::clamp(month, 1, 12) - 1));
  return "W " + std::string(dayDigits) + " " + std::string(kMonths.substr(monthAt, 3)) + " " +
         fourDigits(year);
}

std::string genealogyName(std::string_view stamfile) {
  const auto last = stamfile.find_last_of("\\:");
  return std::string(last == std::string_view::npos ? stamfile : stamfile.substr(last + 1));
}

}  // namespace tolbrix::utils
