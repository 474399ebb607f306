// The lines of the person list with years and places. The work file that the editor window
// shows holds the 74-character body, six blanks and the user's four-character code (84
// characters); the result file holds the code and then the body (78 characters).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::utils {

inline constexpr int kPersonWorkLength = 84;  // without CR LF
inline constexpr int kPersonResultLength = 78;

struct PersonFacts {
  std::int32_t record = 0;
  std::string surname, givenNames;
  int birthYear = 0, deathYear = 0;  // 0 when unknown
  std::string birthPlace, deathPlace;
};

// The list's year columns hold four digits: a year before 1000 counts as unknown, so that the
// next source of the year is tried.
bool isListYear(int year);

std::string personBody(const PersonFacts& person);
std::string personWorkLine(const PersonFacts& person, std::string_view code);

// A result line taken in again, padded first, since an editor may have cut its trailing blanks.
std::string workLineFromResult(std::string_view line);
std::string resultLineFromWork(std::string_view line);

// A memo place: the first line of a complete memo, cut before a remark in parentheses.
std::string placeFromMemo(std::string_view memo);

}  // namespace tolbrix::utils
