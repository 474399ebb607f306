#include "exchange/gd/gd_dates.h"

#include <algorithm>
#include <optional>

#include "exchange/gd/gd_text.h"

namespace tolbrix::exchange::gd {

namespace {

constexpr std::int32_t kFirstYearBeyond = 2100;

std::string lastChars(std::string text, std::size_t n) {
  return text.size() > n ? text.substr(text.size() - n) : text;
}

std::string zeroPadded(std::int64_t number, std::size_t width) {
  return lastChars(std::string(width, '0') + std::to_string(number), width);
}

std::string rightAligned(std::string_view text, std::size_t width) {
  return lastChars(std::string(width, ' ') + std::string(text), width);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number at the start of a text, as a reader of typed numbers takes it: blanks, a sign,
// digits; anything else ends it.
std::int64_t leadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  std::int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]) && value < 100000000000LL; ++i)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

bool plausibleYear(std::int64_t y) {
  return y > 0 && y < kFirstYearBeyond;
}

std::string trimmedFormat(const base::DateLayout& layout) {
  return withoutTrailingBlanks(layout.DATUMFORMAAT);
}

void overwrite(std::string& text, int position, std::string_view part) {
  const auto at = static_cast<std::size_t>(std::max(position, 1) - 1);
  for (std::size_t i = 0; i < part.size() && at + i < text.size(); ++i) text[at + i] = part[i];
}

// Separators before the first digit and after the last one become blanks.
void blankOuterSeparators(std::string& text) {
  for (char& c : text) {
    if (isDigit(c)) break;
    c = ' ';
  }
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    if (isDigit(*it)) break;
    *it = ' ';
  }
}

struct DateParts {
  std::string fourDigits;  // day and month
  std::string year;        // four blanks when there is none
  std::string code;        // day, month and year in eight digits
};

DateParts partsOf(GdDate date) {
  DateParts parts{zeroPadded(date.dayMonth, 4), zeroPadded(date.year, 4), {}};
  parts.code = parts.fourDigits + parts.year;
  if (date.year <= 0) parts.year = "    ";
  return parts;
}

std::string formatted(GdDate date, const base::DateLayout& layout) {
  const DateParts parts = partsOf(date);
  const auto orBlank = [](std::string two) { return two == "00" ? std::string("  ") : two; };
  std::string text = trimmedFormat(layout);
  overwrite(text, layout.POSDD, orBlank(parts.fourDigits.substr(0, 2)));
  overwrite(text, layout.POSMM, orBlank(parts.fourDigits.substr(2, 2)));
  overwrite(text, layout.POSYYYY, parts.year);
  blankOuterSeparators(text);
  return text.find_first_not_of(' ') == std::string::npos ? std::string() : text;
}

const std::string* qualifierWord(char q, const ImportDateWords& words) {
  switch (q) {
    case kAboutLetter:
      return &words.about;
    case kBeforeLetter:
      return &words.before;
    case kAfterLetter:
      return &words.after;
    default:
      return nullptr;
  }
}

}  // namespace

DateTexts dateTexts(GdDate a, GdDate b, std::string_view qualifier, bool words,
                    const ImportDateWords& wordList, const base::DateLayout& layout) {
  const std::size_t width = trimmedFormat(layout).size();
  const std::string q = upperCase(withoutBlanks(qualifier));
  const char letter = q.empty() ? ' ' : q.front();
  const DateParts partsA = partsOf(a);
  if (q.size() == 1 && qualifierWord(letter, wordList)) {
    const std::string text = words ? *qualifierWord(letter, wordList) + " " + partsA.year
                                   : std::string(1, letter) + " " + partsA.code;
    return {rightAligned(text, width), formatted(b, layout)};
  }
  if (q.size() == 1 && letter == kRangeLetter) {
    if (words) return {rightAligned(partsA.year + wordList.rangeSeparator + partsOf(b).year, width), ""};
    return {rightAligned("T " + partsA.code, width), rightAligned("T " + partsOf(b).code, width)};
  }
  return {formatted(a, layout), formatted(b, layout)};
}

namespace {

struct Part {
  int position;
  std::size_t width;
};

// A text whose digits, as it stands, fill whole parts of the date layout and nothing else.
bool fillsWholeParts(std::string_view text, const std::array<Part, 3>& parts) {
  bool anyDigit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isDigit(text[i])) continue;
    anyDigit = true;
    const bool inPart = std::any_of(parts.begin(), parts.end(), [&](const Part& p) {
      const auto start = static_cast<std::size_t>(p.position - 1);
      return i >= start && i < start + p.width;
    });
    if (!inPart) return false;
  }
  for (const Part& p : parts) {
    const auto start = static_cast<std::size_t>(p.position - 1);
    std::size_t digits = 0;
    for (std::size_t i = start; i < start + p.width && i < text.size(); ++i)
      digits += isDigit(text[i]) ? 1 : 0;
    if (digits != 0 && digits != p.width) return false;
  }
  return anyDigit;
}

std::int64_t numberAt(std::string_view text, int position, std::size_t width) {
  const auto start = static_cast<std::size_t>(std::max(position, 1) - 1);
  if (start >= text.size()) return 0;
  return leadingNumber(text.substr(start, width));
}

GdDate plainDate(std::string_view untrimmed, const std::string& trimmed, const base::DateLayout& layout) {
  if (trimmed.size() == 4 && std::all_of(trimmed.begin(), trimmed.end(), isDigit))
    return {0, static_cast<std::int16_t>(leadingNumber(trimmed))};
  const std::array<Part, 3> parts{Part{layout.POSDD, 2}, Part{layout.POSMM, 2}, Part{layout.POSYYYY, 4}};
  const std::string text =
      fillsWholeParts(untrimmed, parts)
          ? std::string(untrimmed)
          : rightAligned(trimmed, std::max(trimmed.size(), trimmedFormat(layout).size()));
  const auto day = numberAt(text, layout.POSDD, 2);
  const auto month = numberAt(text, layout.POSMM, 2);
  return {static_cast<std::int16_t>(leadingNumber(zeroPadded(day, 2) + zeroPadded(month, 2))),
          static_cast<std::int16_t>(numberAt(text, layout.POSYYYY, 4))};
}

enum class Which { A, B };

struct Reading {
  std::optional<GdDate> date;
  std::string qualifier;
  std::string replacementB;
};

std::optional<Reading> rangeForm(const std::string& text, Which which, const ExportDateWords& list) {
  const std::string separator = upperCase(list.words[3]);
  if (separator.empty() || text.size() != separator.size() + 8) return std::nullopt;
  const auto p = text.find(separator);
  if (p == std::string::npos || text.find(separator, p + 1) != std::string::npos) return std::nullopt;
  const auto after = leadingNumber(std::string_view(text).substr(p + separator.size()));
  const auto y = which == Which::A ? leadingNumber(std::string_view(text).substr(0, p)) : after;
  if (!plausibleYear(y)) return std::nullopt;
  Reading reading{GdDate{0, static_cast<std::int16_t>(y)}, list.letters[3], {}};
  if (which == Which::A) reading.replacementB = zeroPadded(after, 4);
  return reading;
}

std::optional<Reading> wordForm(const std::string& text, const ExportDateWords& list) {
  const auto blank = text.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  const std::string word = text.substr(0, blank);
  const std::string rest = withoutBlanks(text.substr(blank + 1));
  if (rest.empty()) return std::nullopt;
  for (std::size_t i = 0; i < list.words.size(); ++i) {
    const auto y = leadingNumber(rest);
    if (word == upperCase(list.words[i]) && plausibleYear(y))
      return Reading{GdDate{0, static_cast<std::int16_t>(y)}, list.letters[i], {}};
  }
  for (const std::string& letter : list.letters) {
    if (word != upperCase(letter)) continue;
    const std::string eight = zeroPadded(leadingNumber(rest), 8);
    return Reading{GdDate{static_cast<std::int16_t>(leadingNumber(eight.substr(0, 4))),
                          static_cast<std::int16_t>(leadingNumber(eight.substr(4, 4)))},
                   letter,
                   {}};
  }
  return std::nullopt;
}

Reading readDate(std::string_view untrimmed, Which which, const ExportDateWords& list,
                 const base::DateLayout& layout) {
  const std::string text = upperCase(withoutBlanks(untrimmed));
  if (auto range = rangeForm(text, which, list)) return *range;
  if (auto word = wordForm(text, list)) return *word;
  return Reading{plainDate(untrimmed, text, layout), "", {}};
}

}  // namespace

DatePair datePair(std::string_view textA, std::string_view textB, const ExportDateWords& wordList,
                  const base::DateLayout& layout) {
  DatePair pair;
  std::string b(textB);
  if (!withoutBlanks(textA).empty()) {
    const Reading a = readDate(textA, Which::A, wordList, layout);
    pair.a = *a.date;
    pair.qualifier = a.qualifier;
    if (!a.replacementB.empty()) b = a.replacementB;
  }
  if (!withoutBlanks(b).empty()) pair.b = *readDate(b, Which::B, wordList, layout).date;
  return pair;
}

}  // namespace tolbrix::exchange::gd
