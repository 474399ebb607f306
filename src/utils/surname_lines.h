// The lines of the surname list for a central surname index. The editor window shows each surname
// in an 84-character edit line: surname (25), first and last value (15 each), the years with
// their markers (10), blanks and the soundex code in columns 81 to 84. The list file holds the
// sender's lines, a count line "Z", the surname lines and a dated line "W".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::utils {

inline constexpr int kSurnameEditLength = 84;  // without CR LF
inline constexpr std::string_view kUnknownValue = "UNKNOWN";

// A surname or a value as it is listed: cut before "(" (and a surname before ","), trimmed,
// with "/" and "\" as blanks.
std::string listedSurname(std::string_view surname);
std::string listedValue(std::string_view value);
// The same, made in the text itself.
void makeListedSurname(std::string& surname);
void makeListedValue(std::string& value);

struct SurnameGroup {
  std::string surname, firstValue, lastValue;
  int earliestYear = 0, latestYear = 0;
};
// Whether the group gets a line: a surname, years above 200 and a span of at least minimumSpan.
bool groupListed(const SurnameGroup& group, int minimumSpan);
std::string surnameEditLine(const SurnameGroup& group, std::string_view code);

// A surname line of a list file as an edit line; a line cut short keeps its code and years.
std::string editLineFromListed(std::string_view line);
std::string listedFromEditLine(std::string_view edit);

bool isCountLine(std::string_view line);
bool isSurnameLine(std::string_view line);  // its second character is not a blank
// The count line with the new count in place of the old one.
std::string recountedLine(std::string_view countLine, int count);

struct Sender {
  std::string givenName, surname, address, postcode, place, telephone, remark, version;
};
// The lines before the count line, folded to plain ASCII where they come from the sender.
std::vector<std::string> senderLines(const Sender& sender);
std::string countLine(int count, std::string_view genealogy);
std::string dateLine(int day, int month, int year);
// The genealogy's name after the last "\" or ":".
std::string genealogyName(std::string_view stamfile);

}  // namespace tolbrix::utils
