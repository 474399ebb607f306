#include "records/form/date_entry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/text/numbers.h"
#include "expr/scanner.h"

namespace tolbrix::records {
namespace {

// The key-cap characters by the extended code of their Alt combination (position n holds the
// character of code n); blanks where no character key lies.
constexpr std::string_view kAltKeyTable =
    "               "                                                     // 1-15
    "QWERTYUIOP[]"                                                        // 16-27
    "  "                                                                  // 28-29
    "ASDFGHJKL;'`"                                                        // 30-41
    " "                                                                   // 42
    "\\ZXCVBNM,./"                                                        // 43-53
    "                                                                  "  // 54-119
    "1234567890-=";                                                       // 120-131
static_assert(kAltKeyTable.size() == 131);

struct DatePart {
  int position;  // in the format, from 1
  int width;
  int lowest, highest;
};

// The parts of the format in the order in which they stand in it; a part the format lacks is left out.
std::vector<DatePart> partsInOrder(const base::DateLayout& layout) {
  std::vector<DatePart> parts;
  const DatePart all[] = {
      {layout.POSDD, 2, 1, 31}, {layout.POSMM, 2, 1, 12}, {layout.POSYYYY, 4, 1000, 2099}};
  for (const DatePart& part : all)
    if (part.position > 0 && part.position < 1000) parts.push_back(part);
  std::sort(parts.begin(), parts.end(),
            [](const DatePart& a, const DatePart& b) { return a.position < b.position; });
  return parts;
}

bool isFormatLetter(char c) {
  return c == 'J' || c == 'Y' || c == 'M' || c == 'D';
}

std::string separatorsAfter(const DatePart& part, std::string_view format) {
  std::string separators = " -./";
  const auto after = static_cast<std::size_t>(part.position - 1 + part.width);
  if (after < format.size() && !isFormatLetter(format[after])) separators += format[after];
  return separators;
}

// The digits of one part, taken off the front of the typed text; nothing when they are not a
// number in the part's range.
std::optional<int> takePart(std::string& work, const DatePart& part, std::string_view format) {
  const std::optional<std::size_t> found = expr::findDelimiter(work, separatorsAfter(part, format), 0);
  if (!found) return std::nullopt;
  std::size_t end = *found;
  if (end + 1 == work.size()) {  // only the closing blank: the part is its first characters
    end = std::min(static_cast<std::size_t>(part.width), work.size());
    work.insert(end, 1, ' ');
  }
  const std::string digits = work.substr(0, end);
  const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; });
  if (!allDigits) return std::nullopt;
  const std::int32_t value = base::LVAL(digits);
  if (value < part.lowest || value > part.highest) return std::nullopt;
  work = std::string(expr::trimLeadingBlanks(std::string_view(work).substr(end + 1)));
  return value;
}

std::string zeroFilled(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

}  // namespace

std::string DatumInvoer(std::string_view typed, const base::DateLayout& layout) {
  std::string work = std::string(expr::trimBlanks(typed)) + ' ';
  std::string result = std::string(expr::trimTrailingBlanks(layout.DATUMFORMAAT));
  for (const DatePart& part : partsInOrder(layout)) {
    const std::optional<int> value = takePart(work, part, result);
    if (!value) return {};
    const auto at = static_cast<std::size_t>(part.position - 1);
    if (result.size() < at + static_cast<std::size_t>(part.width))
      result.resize(at + static_cast<std::size_t>(part.width), ' ');
    result.replace(at, static_cast<std::size_t>(part.width), zeroFilled(*value, part.width));
  }
  return result;
}

std::string AltToetsLetter(const base::Key& key) {
  const int code = base::scanOf(key);
  if (code < 1 || code > static_cast<int>(kAltKeyTable.size())) return {};
  const char c = kAltKeyTable[static_cast<std::size_t>(code - 1)];
  return c == ' ' ? std::string{} : std::string(1, c);
}

base::Key LetterAltToets(std::string_view character) {
  if (character.size() != 1 || character[0] == ' ') return {};
  const std::size_t at = kAltKeyTable.find(character[0]);
  if (at == std::string_view::npos) return {};
  return base::extendedKey(static_cast<std::uint8_t>(at + 1));
}

}  // namespace tolbrix::records
