#include "utils/person_lines.h"

#include "utils/column_catalogue.h"
#include "utils/trimming.h"

namespace tolbrix::utils {
namespace {

constexpr int kNumberWidth = 5, kNamesWidth = 36, kYearWidth = 4, kPlaceWidth = 10, kCodeWidth = 4;
constexpr std::int32_t kNumberModulus = 100000;
constexpr int kFirstFourDigitYear = 1000, kLastFourDigitYear = 9999;
constexpr int kBodyLength = kPersonResultLength - kCodeWidth;
constexpr std::size_t kCodeColumn = 80;  // 0-based start of the code in a work line

std::string rightAligned(std::int64_t number, int width) {
  const std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) >= width)
    return digits.substr(digits.size() - static_cast<std::size_t>(width));
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string year(int value) {
  return isListYear(value) ? rightAligned(value, kYearWidth) : std::string(kYearWidth, ' ');
}

}  // namespace

bool isListYear(int year) {
  return year >= kFirstFourDigitYear && year <= kLastFourDigitYear;
}

std::string personBody(const PersonFacts& person) {
  return rightAligned(person.record % kNumberModulus, kNumberWidth) + " " +
         fitted(person.surname + " " + person.givenNames, kNamesWidth) + "!" + year(person.birthYear) + ":" +
         year(person.deathYear) + "!" + fitted(person.birthPlace, kPlaceWidth) + ":" +
         fitted(person.deathPlace, kPlaceWidth);
}

std::string personWorkLine(const PersonFacts& person, std::string_view code) {
  return personBody(person) + std::string(6, ' ') + fitted(code, kCodeWidth);
}

std::string workLineFromResult(std::string_view line) {
  const std::string padded = fitted(line, kPersonResultLength);
  return padded.substr(kCodeWidth) + std::string(6, ' ') + padded.substr(0, kCodeWidth);
}

std::string resultLineFromWork(std::string_view line) {
  const std::string padded = fitted(line, kPersonWorkLength);
  return padded.substr(kCodeColumn, kCodeWidth) + padded.substr(0, kBodyLength);
}

std::string placeFromMemo(std::string_view memo) {
  const std::string first = firstMemoLine(memo);
  return rightTrimmed(std::string_view(first).substr(0, first.find('(')));
}

}  // namespace tolbrix::utils
