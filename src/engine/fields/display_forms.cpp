#include "engine/fields/display_forms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "texts/lng.h"

namespace tolbrix::engine {
namespace {

constexpr std::array kQualifierTexts = {txt::kDateAbout, txt::kDateBefore, txt::kDateAfter,
                                        txt::kDateEstimated, txt::kDateCalculated};
// The same qualifiers in the words that output writes, beside the short words that a date
// field holds; an empty text writes the short word.
constexpr std::array kQualifierWrittenTexts = {txt::kDateAboutWritten, txt::kDateBeforeWritten,
                                               txt::kDateAfterWritten, txt::kDateEstimatedWritten,
                                               txt::kDateCalculatedWritten};
static_assert(kQualifierTexts.size() == kQualifierWrittenTexts.size());

// A range of two years as a date field holds it, and the words that output writes around them.
struct RangeForm {
  std::string_view separator;
  int before, between;
};
constexpr RangeForm kRangeForms[] = {{"~", txt::kDateBetween, txt::kDateBetweenAnd},
                                     {"..", txt::kDateFrom, txt::kDateFromTo}};
constexpr std::size_t kLongestBareYear = 4;

std::string_view trimmedLeft(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string_view trimmedRight(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string_view trimmed(std::string_view s) {
  return trimmedRight(trimmedLeft(s));
}

bool isLayoutLetter(char c) {
  return c == 'D' || c == 'M' || c == 'Y' || c == 'J';
}

// What a stored date says, and the words that come before its display form.
struct RecognisedDate {
  int year = 0, month = 0, day = 0;
  base::Weekday weekday = base::kNoWeekday;
  std::string lead;
};

RecognisedDate fromValue(std::int32_t value, base::Weekday weekday) {
  return {value / 10000, value / 100 % 100, value % 100, weekday, {}};
}

// The qualifier that a text begins with: its place among the qualifier texts, and whether it
// is written in the words of the output or in those of the stored data.
struct Qualifier {
  std::size_t index = 0;
  bool inOutputWords = true;
};

std::string firstWordUpper(std::string_view text) {
  const std::string_view rest = trimmedLeft(text);
  return base::UPCASE(rest.substr(0, rest.find(' ')));
}

std::optional<std::size_t> indexAmong(const std::string& upperWord, const TextOf& words) {
  for (std::size_t i = 0; i < kQualifierTexts.size(); ++i)
    if (base::UPCASE(words(kQualifierTexts[i])) == upperWord) return i;
  return std::nullopt;
}

std::optional<Qualifier> qualifierOf(std::string_view text, const TextOf& textOf, const TextOf* storedOf) {
  const std::string upperWord = firstWordUpper(text);
  if (upperWord.empty()) return std::nullopt;
  if (const auto i = indexAmong(upperWord, textOf)) return Qualifier{*i, true};
  if (storedOf)
    if (const auto i = indexAmong(upperWord, *storedOf)) return Qualifier{*i, false};
  return std::nullopt;
}

// A stored qualifier is written in the output's word of the same meaning, where it has one;
// a date written out says it in full where the output's short word is an abbreviation.
enum class QualifierForm { Short, WrittenOut };

std::string qualifierWord(std::string_view word, const Qualifier& qualifier, const TextOf& textOf,
                          QualifierForm form) {
  if (form == QualifierForm::WrittenOut)
    if (std::string written = textOf(kQualifierWrittenTexts[qualifier.index]); !trimmed(written).empty())
      return written;
  if (qualifier.inOutputWords) return std::string(word);
  const std::string own = textOf(kQualifierTexts[qualifier.index]);
  return trimmed(own).empty() ? std::string(word) : own;
}

bool isYear(std::string_view text) {
  return !text.empty() && text.size() <= kLongestBareYear &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         base::IVAL(text) != 0;
}

// "1950~1955" as "between 1950 and 1955", "1930..1935" as "from 1930 to 1935", in the words of
// the output; nullopt for anything else.
std::optional<std::string> rangeInWords(std::string_view text, const TextOf& textOf) {
  const std::string_view range = trimmed(text);
  for (const auto& form : kRangeForms) {
    const std::size_t at = range.find(form.separator);
    if (at == std::string_view::npos) continue;
    const std::string_view first = range.substr(0, at), last = range.substr(at + form.separator.size());
    if (!isYear(first) || !isYear(last)) return std::nullopt;
    const std::string before = textOf(form.before), between = textOf(form.between);
    if (trimmed(before).empty() || trimmed(between).empty()) return std::nullopt;
    return before + " " + std::string(first) + " " + between + " " + std::string(last);
  }
  return std::nullopt;
}

// A qualifier word and a bare year ("ca. 1850"); the text begins with a qualifier.
std::optional<RecognisedDate> qualifiedYear(std::string_view text, const Qualifier& qualifier,
                                            const TextOf& textOf) {
  const std::string_view rest = trimmedLeft(text);
  const std::string_view word = rest.substr(0, rest.find(' '));
  const std::string_view year = trimmed(rest.substr(word.size()));
  if (year.size() > kLongestBareYear || base::IVAL(year) == 0) return std::nullopt;
  return RecognisedDate{base::IVAL(year), 0, 0, base::kNoWeekday,
                        qualifierWord(word, qualifier, textOf, QualifierForm::WrittenOut) + " "};
}

// A month and year ("03-1850") read as the first of that month, when the layout begins with the day.
std::optional<RecognisedDate> monthAndYear(std::string_view text, const base::DateLayout& layout) {
  const std::string& format = layout.DATUMFORMAAT;
  if (format.rfind("DD", 0) != 0) return std::nullopt;
  std::string full = "01";
  if (format.size() > 2 && !isLayoutLetter(format[2])) full += format[2];
  full += trimmedLeft(text);
  if (base::DatumFormaatTest(full, layout) == base::kNoWeekday) return std::nullopt;
  RecognisedDate date = fromValue(base::DatumGeldig(full, layout), base::kNoWeekday);
  date.day = 0;
  return date;
}

std::optional<RecognisedDate> recognise(std::string_view text, const base::DateLayout& layout,
                                        const TextOf& textOf, const TextOf* storedOf) {
  if (const base::Weekday weekday = base::DatumFormaatTest(text, layout); weekday != base::kNoWeekday)
    return fromValue(base::DatumGeldig(text, layout), weekday);
  if (const auto qualifier = qualifierOf(text, textOf, storedOf))
    return qualifiedYear(text, *qualifier, textOf);
  return monthAndYear(text, layout);
}

bool isModifier(char c) {
  return c == '$' || c == '0' || c == '^' || c == '*';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string padded(int value, std::size_t width, char modifier) {
  std::string digits = std::to_string(value);
  if ((modifier == '$' || modifier == '0') && digits.size() < width)
    digits.insert(0, width - digits.size(), modifier == '$' ? ' ' : '0');
  return digits;
}

std::string element(char code, char modifier, const RecognisedDate& date, bool outputEmpty,
                    const TextOf& textOf) {
  const bool hasDay = date.day > 0, hasMonth = date.month > 0;
  switch (code) {
    case '1':
      return hasDay ? padded(date.day, 2, modifier) : "";
    case '2':
      return hasMonth ? padded(date.month, 2, modifier) : "";
    case '3':
      return date.year > 0 ? padded(date.year, 4, modifier) : "";
    case '4':
      return hasDay ? textOf(txt::kWeekdaySunday - 1 + date.weekday) : "";
    case '5':
      return hasDay ? textOf(txt::kWeekdayShortSunday - 1 + date.weekday) : "";
    case '6':
      return hasMonth ? textOf(txt::kMonthJanuary - 1 + date.month) : "";
    case '7':
      return hasMonth ? textOf(txt::kMonthShortJanuary - 1 + date.month) : "";
    case '8': {
      if (!hasMonth) return "";
      const std::string abbreviated = textOf(txt::kMonthAbbreviatedJanuary - 1 + date.month);
      return trimmed(abbreviated).empty() ? textOf(txt::kMonthShortJanuary - 1 + date.month) : abbreviated;
    }
    case ' ':
      return outputEmpty ? "" : " ";
    default:
      return std::string(1, code);
  }
}

void applyCase(std::string& text, char modifier) {
  if (text.empty()) return;
  if (modifier == '^') text[0] = static_cast<char>(base::upperCase(static_cast<unsigned char>(text[0])));
  if (modifier == '*') text = base::UPCASE(text);
}

std::string writtenAfter(std::string_view dateTemplate, const RecognisedDate& date, const TextOf& textOf) {
  std::string output = date.lead;
  for (std::size_t i = 0; i < dateTemplate.size(); ++i) {
    char modifier = 0;
    if (isModifier(dateTemplate[i])) {
      modifier = dateTemplate[i];
      if (++i == dateTemplate.size()) break;
    }
    std::string part = element(dateTemplate[i], modifier, date, output.empty(), textOf);
    if (part.empty()) {
      // The literals after a missing part go with it.
      while (i + 1 < dateTemplate.size() && !isModifier(dateTemplate[i + 1]) && !isDigit(dateTemplate[i + 1]))
        ++i;
      continue;
    }
    applyCase(part, modifier);
    output += part;
  }
  return output;
}

}  // namespace

std::optional<std::string> dateDisplayForm(std::string_view text, const base::DateLayout& layout,
                                           std::string_view dateTemplate, const TextOf& textOf,
                                           const TextOf* storedOf) {
  if (auto range = rangeInWords(text, textOf)) return range;
  const auto date = recognise(text, layout, textOf, storedOf);
  if (!date) return std::nullopt;
  return writtenAfter(dateTemplate, *date, textOf);
}

std::optional<std::string> qualifierInOutputWords(std::string_view text, const TextOf& textOf,
                                                  const TextOf& storedOf) {
  const std::string_view rest = trimmedLeft(text);
  const std::size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const auto qualifier = qualifierOf(rest, textOf, &storedOf);
  if (!qualifier || qualifier->inOutputWords) return std::nullopt;
  return qualifierWord(rest.substr(0, blank), *qualifier, textOf, QualifierForm::Short) +
         std::string(rest.substr(blank));
}

std::optional<std::string> dateInWords(std::string_view text, const TextOf& textOf, const TextOf& storedOf) {
  if (auto range = rangeInWords(text, textOf)) return range;
  const std::string_view rest = trimmedLeft(text);
  const std::size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const auto qualifier = qualifierOf(rest, textOf, &storedOf);
  if (!qualifier) return std::nullopt;
  const std::string_view word = rest.substr(0, blank);
  const std::string written = qualifierWord(word, *qualifier, textOf, QualifierForm::WrittenOut);
  if (written == word) return std::nullopt;
  return written + std::string(rest.substr(blank));
}

base::DateLayout fileDateLayout() {
  return {BESTAND.DATUMFORMAAT, BESTAND.POSDD, BESTAND.POSMM, BESTAND.POSYYYY};
}

void DatumTekst(std::string& text) {
  const TextOf stored = base::userLanguageText;
  if (auto shown = dateDisplayForm(text, fileDateLayout(), base::DATUMOPTIES, base::ProgTekst, &stored))
    text = std::move(*shown);
}

void DatumWoordUitvoer(std::string& text) {
  if (DATESINWORDS) {
    if (auto words = dateInWords(text, base::ProgTekst, base::userLanguageText)) text = std::move(*words);
    return;
  }
  // Dates begin with a digit; only a word can be a qualifier.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos || (text[first] >= '0' && text[first] <= '9')) return;
  if (auto shown = qualifierInOutputWords(text, base::ProgTekst, base::userLanguageText))
    text = std::move(*shown);
}

namespace {

constexpr int kLeapYear = 2000;

std::string writtenOut(const base::DateLayout& layout, int month, int day) {
  std::string format;
  std::string text = base::DatumNorm(format, layout, kLeapYear * 10000 + month * 100 + day);
  DatumTekst(text);
  return text;
}

}  // namespace

int widestDateText() {
  constexpr std::array<int, 12> kDaysInMonth = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 27th of each month of the leap year falls on every weekday, so these twelve dates show
  // every word that the template and the language can write: while they read the same, so
  // does the widest date, and a block chart that asks for each block finds it at once.
  constexpr int kEveryWeekday = 27;
  static std::string keptKey;
  static int keptWidest = 0;
  const base::DateLayout layout = fileDateLayout();
  std::string key = base::DATUMOPTIES + '\n' + layout.DATUMFORMAAT;
  for (int month = 1; month <= 12; ++month) key += '\n' + writtenOut(layout, month, kEveryWeekday);
  if (key == keptKey) return keptWidest;
  std::size_t widest = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kDaysInMonth[static_cast<std::size_t>(month - 1)]; ++day)
      widest = std::max(widest, writtenOut(layout, month, day).size());
  }
  keptKey = std::move(key);
  keptWidest = static_cast<int>(widest);
  return keptWidest;
}

}  // namespace tolbrix::engine
