#include "check/date_ranges.h"

#include <algorithm>
#include <optional>

#include "base/text/letter_case.h"
#include "base/text/numbers.h"

namespace tolbrix::check {
namespace {

constexpr int kFirstQualifierText = 45;
constexpr std::int32_t kLastYear = 2099;
constexpr std::int32_t kFirstYearOfPair = 32;
constexpr std::int32_t kMonthCarry = 8800;  // a year (10000) less twelve months (1200)

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::int32_t yearStart(std::int32_t year) {
  return year * 10000 + 101;
}
std::int32_t yearEnd(std::int32_t year) {
  return year * 10000 + 1231;
}

bool isPlainYear(std::string_view text, std::int32_t lowest) {
  const std::int32_t year = base::DIGITLVAL(text);
  return text.size() == 4 && year >= lowest && year <= kLastYear;
}

struct WordFound {
  Qualifier list;
  std::string_view before;
  std::string_view after;
};

// The first word of the lists, in list order and word order, that occurs in t.
std::optional<WordFound> findQualifier(std::string_view t, const QualifierWords& words) {
  for (std::size_t list = 0; list < kQualifierLists; ++list) {
    for (const std::string& word : words.lists[list]) {
      if (word.empty()) continue;
      const auto at = t.find(word);
      if (at == std::string_view::npos) continue;
      return WordFound{static_cast<Qualifier>(list), t.substr(0, at), t.substr(at + word.size())};
    }
  }
  return std::nullopt;
}

DateRange qualifiedRange(const WordFound& found) {
  const std::int32_t year = base::DIGITLVAL(trimmed(found.after));
  switch (found.list) {
    case Qualifier::About:
    case Qualifier::Before:
    case Qualifier::After:
      if (year < 0 || year > kLastYear) return {};
      if (found.list == Qualifier::About) return {yearStart(year - 1), yearEnd(year + 1)};
      if (found.list == Qualifier::Before) return {0, yearEnd(year)};
      return {yearStart(year), kOpenEnd};
    case Qualifier::Between: {
      const std::int32_t first = base::DIGITLVAL(trimmed(found.before));
      if (first < kFirstYearOfPair || year > kLastYear || year < first) return {};
      return {yearStart(first), yearEnd(year)};
    }
    case Qualifier::NoDate:
      break;
  }
  return {};
}

std::string yearText(std::int32_t date) {
  if (date <= 0 || date > kLastYearShown) return "    ";
  std::string year = std::to_string(date / 10000);
  return std::string(4 - std::min<std::size_t>(4, year.size()), ' ') + year;
}

std::int32_t monthOf(std::int32_t value) {
  return (value / 100) % 100;
}

}  // namespace

QualifierWords qualifierWords(const std::function<std::string(int)>& text) {
  QualifierWords words;
  for (std::size_t list = 0; list < kQualifierLists; ++list) {
    const std::string all = base::UPCASE(trimmed(text(kFirstQualifierText + static_cast<int>(list))));
    std::size_t start = 0;
    while (start <= all.size() && !all.empty()) {
      const auto comma = all.find(',', start);
      words.lists[list].push_back(
          all.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return words;
}

bool IsVolledigeDatum(std::string_view text, const base::DateLayout& layout) {
  const std::string_view t = trimmed(text);
  if (t.empty()) return true;
  const std::string_view format =
      std::string_view(layout.DATUMFORMAAT).substr(0, layout.DATUMFORMAAT.find_last_not_of(' ') + 1);
  if (t.size() != format.size()) return false;
  const auto part = [t](int position, std::size_t length) -> std::int32_t {
    if (position < 1 || static_cast<std::size_t>(position - 1) + length > t.size()) return -1;
    return base::DIGITIVAL(t.substr(static_cast<std::size_t>(position - 1), length));
  };
  return base::DatumDagnummer(part(layout.POSDD, 2), part(layout.POSMM, 2), part(layout.POSYYYY, 4)).day > 0;
}

bool DatumSyntaxGeldig(std::string_view text, const DateReading& reading) {
  if (IsVolledigeDatum(text, reading.layout)) return true;
  const std::string t = base::UPCASE(trimmed(text));
  if (t.size() == 4) return isPlainYear(t, 1);
  const auto found = findQualifier(t, reading.words);
  if (!found) return false;
  switch (found->list) {
    case Qualifier::Between: {
      const std::int32_t first = base::DIGITLVAL(found->before);
      const std::int32_t last = base::DIGITLVAL(found->after);
      return first > 0 && last <= kLastYear && last >= first;
    }
    case Qualifier::NoDate:
      return t.size() == 1;
    default:
      return isPlainYear(trimmed(std::string(found->before) + std::string(found->after)), 1);
  }
}

DateRange DatumBereikGet(std::string_view text, const DateReading& reading) {
  const std::string t = base::UPCASE(trimmed(text));
  if (t.empty()) return {};
  if (t.size() == 4) {
    const std::int32_t year = base::DIGITLVAL(t);
    if (year < 0 || year > kLastYear) return {};
    return {yearStart(year), yearEnd(year)};
  }
  if (IsVolledigeDatum(t, reading.layout)) {
    const std::int32_t date = base::DatumGeldig(t, reading.layout);
    return {date, date};
  }
  const auto found = findQualifier(t, reading.words);
  return found ? qualifiedRange(*found) : DateRange{};
}

std::int32_t DatumOptellen(std::int32_t date, std::int32_t duration) {
  if (duration > 0)
    return monthOf(date) + monthOf(duration) > 12 ? date + duration + kMonthCarry : date + duration;
  const std::int32_t back = -duration;
  return monthOf(date) < monthOf(back) ? date - back - kMonthCarry : date - back;
}

bool DatumRelatieTest(DateRange a, Test test, DateRange b) {
  return DatumRelatieTest(a, 0, test, b, 0);
}

bool DatumRelatieTest(DateRange a, std::int32_t shiftA, Test test, DateRange b, std::int32_t shiftB) {
  if (a.empty() || b.empty()) return false;
  const auto moved = [](DateRange range, std::int32_t shift) {
    return shift == 0 ? range : DateRange{DatumOptellen(range.from, shift), DatumOptellen(range.to, shift)};
  };
  a = moved(a, shiftA);
  b = moved(b, shiftB);
  switch (test) {
    case Test::SameDay:
      return a.from == a.to && a.to == b.from && b.from == b.to;
    case Test::After:
      return a.from > b.to;
    case Test::Before:
      return a.to < b.from;
  }
  return false;
}

std::int32_t DatumVerschil(DateRange a, DateRange b) {
  if (a.empty() || b.empty()) return 0;
  if (a.to < b.from) return a.to - b.from;
  if (b.to < a.from) return b.to - a.from;
  return a.to - b.from;
}

std::string PeriodeTekst(std::int32_t date1, std::int32_t date2) {
  std::int32_t first = 0, last = 0;
  for (const std::int32_t date : {date1, date2}) {
    if (date <= 0) continue;
    first = first == 0 ? date : std::min(first, date);
    last = std::max(last, date);
  }
  const std::string from = yearText(first), to = yearText(last);
  if (from == "    " && to == "    ") return {};
  return " (" + (from == to ? from : from + "-" + to) + ")";
}

std::string PeriodeTekst(std::int32_t birth, std::int32_t baptism, std::int32_t death, std::int32_t burial,
                         std::int32_t extra) {
  std::int32_t start = birth >= 1 && birth <= kLastYearShown ? birth : 0;
  if (baptism > 0 && (start == 0 || baptism < start)) start = baptism;
  std::int32_t end = 0;
  for (const std::int32_t date : {death, burial, extra})
    if (date > 0) end = std::max(end, date);
  const std::string from = yearText(start), to = yearText(end);
  if (from == "    " && to == "    ") return {};
  return "(" + from + "-" + to + ")";
}

}  // namespace tolbrix::check
