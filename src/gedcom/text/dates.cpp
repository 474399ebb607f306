#include "gedcom/text/dates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/text/letter_case.h"
#include "gedcom/text/plain_text.h"

namespace tolbrix::gedcom {
namespace {

// The month abbreviations that a GEDCOM file may use, January first: GEDCOM's own, then the
// Dutch, German and one more set of spellings. An export writes only the first.
constexpr std::array<std::string_view, 4> kMonthTables = {
    "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC",
    "JANFEBMRTAPRMEIJUNJULAUGSEPOKTNOVDEC",
    "JANFEBMRZAPRMAIJUNJULOUGSEPOKTNOVDEZ",
    "YANFEVMAAAVRMAIYUNYULAOUSEPOKTNOVDES",
};

constexpr int kFirstSingleWord = 60;
constexpr int kFirstSingleTag = 70;
constexpr int kFirstPairWord = 80;
constexpr int kFirstPairTags = 90;
constexpr std::size_t kDateWordRoom = 15;
constexpr int kLastReadYear = 2099;
constexpr int kLastWrittenPairYear = 2100;

// A run of digits and nothing else; "" is 0. Nothing for any other character.
std::optional<int> digitsValue(std::string_view s) {
  int value = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 1'000'000);
  }
  return value;
}

// The month of a token that is exactly one of the abbreviations.
std::optional<int> monthOf(std::string_view token) {
  if (token.size() != 3) return std::nullopt;
  for (const std::string_view table : kMonthTables)
    for (int month = 0; month < 12; ++month)
      if (table.substr(static_cast<std::size_t>(month) * 3, 3) == token) return month + 1;
  return std::nullopt;
}

// The number in decimal, with zeros in front up to the width.
void appendDigits(std::string& out, int value, std::size_t width) {
  char number[16];
  const auto length =
      static_cast<std::size_t>(std::to_chars(std::begin(number), std::end(number), value).ptr - number);
  if (length < width) out.append(width - length, '0');
  out.append(number, length);
}

std::string digits(int value, std::size_t width) {
  std::string s;
  appendDigits(s, value, width);
  return s;
}

// Writes text over the date text from the 1-based position, as far as the text reaches.
void put(std::string& date, int position, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto at = static_cast<std::size_t>(position - 1) + i;
    if (position >= 1 && at < date.size()) date[at] = text[i];
  }
}

class Format {
 public:
  explicit Format(const base::DateLayout& layout)
      : layout_(layout), pattern_(rightTrimmed(layout.DATUMFORMAAT)) {}

  std::size_t width() const { return pattern_.size(); }
  const base::DateLayout& layout() const { return layout_; }
  std::string pattern() const { return pattern_; }
  std::string blanks() const { return std::string(width(), ' '); }
  bool separatorAt(int position) const {
    if (position < 1 || static_cast<std::size_t>(position) > pattern_.size()) return false;
    return std::string_view("DMJY").find(pattern_[static_cast<std::size_t>(position - 1)]) ==
           std::string_view::npos;
  }

 private:
  const base::DateLayout& layout_;
  std::string pattern_;
};

enum class PlainKind { None, Full, MonthYear, DayMonth, Year };

struct PlainDate {
  PlainKind kind = PlainKind::None;
  int year = 0;
  std::string text;
};

// The words of a date, as far as a plain date has them: a date of more words is none.
class PlainDateWords {
 public:
  explicit PlainDateWords(std::string_view s) {
    for (std::size_t at = s.find_first_not_of(' '); at != std::string_view::npos && count_ <= kMost;
         at = s.find_first_not_of(' ', at)) {
      const std::size_t end = std::min(s.find(' ', at), s.size());
      if (count_ < kMost) words_[count_] = s.substr(at, end - at);
      ++count_;
      at = end;
    }
  }
  // Up to three; kMost + 1 for more.
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](std::size_t i) const { return words_[i]; }
  std::string_view back() const { return words_[std::min(count_, kMost) - 1]; }

 private:
  static constexpr std::size_t kMost = 3;
  std::array<std::string_view, kMost> words_{};
  std::size_t count_ = 0;
};

bool inRange(std::optional<int> v, int low, int high) {
  return v && *v >= low && *v <= high;
}

// A plain GEDCOM date (trimmed and upper case) in the genealogy's format.
PlainDate GEDCOMdatumLees(std::string_view text, const Format& format) {
  const base::DateLayout& layout = format.layout();
  const PlainDateWords parts(text);
  PlainDate date;
  date.text = format.pattern();
  const auto year = parts.empty() ? std::nullopt : digitsValue(parts.back());
  switch (parts.size()) {
    case 3: {
      const auto day = digitsValue(parts[0]);
      const auto month = monthOf(parts[1]);
      if (!inRange(day, 1, 31) || !month || !inRange(year, 1, kLastReadYear)) return {};
      put(date.text, layout.POSDD, digits(*day, 2));
      put(date.text, layout.POSMM, digits(*month, 2));
      put(date.text, layout.POSYYYY, digits(*year, 4));
      date.kind = PlainKind::Full;
      date.year = *year;
      return date;
    }
    case 2:
      if (const auto month = monthOf(parts[0])) {
        if (!inRange(year, 1, kLastReadYear)) return {};
        put(date.text, layout.POSMM, digits(*month, 2));
        put(date.text, layout.POSYYYY, digits(*year, 4));
        if (layout.POSDD == 1) {
          put(date.text, 1, "  ");
          if (format.separatorAt(3)) put(date.text, 3, " ");
        } else {
          put(date.text, layout.POSDD, "00");
        }
        date.kind = PlainKind::MonthYear;
        date.year = *year;
        return date;
      } else {
        const auto day = digitsValue(parts[0]);
        const auto dayMonth = monthOf(parts[1]);
        if (!dayMonth || !inRange(day, 1, 31)) return {};
        put(date.text, layout.POSDD, digits(*day, 2));
        put(date.text, layout.POSMM, digits(*dayMonth, 2));
        if (static_cast<std::size_t>(layout.POSYYYY + 3) == format.width()) {
          put(date.text, layout.POSYYYY, "    ");
          if (format.separatorAt(layout.POSYYYY - 1)) put(date.text, layout.POSYYYY - 1, " ");
        } else {
          put(date.text, layout.POSYYYY, "0000");
        }
        date.kind = PlainKind::DayMonth;
        return date;
      }
    case 1:
      if (!inRange(year, 1, kLastReadYear)) return {};
      date.text = format.blanks();
      put(date.text, layout.POSYYYY, digits(*year, 4));
      date.kind = PlainKind::Year;
      date.year = *year;
      return date;
    default:
      return {};
  }
}

// Unconverted: the phrase of an interpreted date or a date phrase, else the value fitted to the field.
ImportedDate unconverted(std::string_view value, const Format& format) {
  if (value.starts_with("INT ") || value.starts_with("(")) {
    const std::size_t open = value.find('(');
    if (open == std::string_view::npos) return {DateImport::Phrase, ""};
    const std::size_t close = value.find(')', open + 1);
    return {DateImport::Phrase,
            std::string(value.substr(open + 1, close == std::string_view::npos ? close : close - open - 1))};
  }
  std::string text(value);
  if (text.size() > format.width()) text = trimmed(text);
  if (text.size() < format.width()) text.insert(0, format.width() - text.size(), ' ');
  return {DateImport::Unconverted, text};
}

std::optional<ImportedDate> singleKeyword(std::string_view rest, const DateWord& word, const Format& format) {
  const PlainDate date = GEDCOMdatumLees(rest, format);
  if (date.kind == PlainKind::None || date.year <= 0) return std::nullopt;
  std::string text = format.blanks();
  const int yearAt = format.layout().POSYYYY;
  put(text, yearAt, digits(date.year, 4));
  const int wordAt = yearAt - static_cast<int>(word.word.size()) - 1;
  // Without room for its word the keyword is lost, and the load must say so.
  if (wordAt >= 1) put(text, wordAt, word.word);
  const bool whole = date.kind == PlainKind::Year && wordAt >= 1;
  return ImportedDate{whole ? DateImport::Keyword : DateImport::KeywordReduced, text};
}

std::optional<ImportedDate> keywordPair(std::string_view rest, const DatePair& pair, const Format& format) {
  const std::size_t partner = rest.find(pair.second);
  if (pair.second.empty() || partner == std::string_view::npos) return std::nullopt;
  const PlainDate from = GEDCOMdatumLees(trimmed(rest.substr(0, partner)), format);
  const PlainDate to = GEDCOMdatumLees(leftTrimmed(rest.substr(partner + pair.second.size())), format);
  if (from.kind == PlainKind::None || to.kind == PlainKind::None) return std::nullopt;
  if (from.year <= 0 || to.year <= 0 || from.year > to.year) return std::nullopt;
  const auto lead = static_cast<int>(format.width()) - static_cast<int>(pair.word.size()) - 8;
  std::string text(static_cast<std::size_t>(std::max(lead, 0)), ' ');
  text += digits(from.year, 4) + pair.word + digits(to.year, 4);
  const bool whole = from.kind == PlainKind::Year && to.kind == PlainKind::Year;
  return ImportedDate{whole ? DateImport::Pair : DateImport::PairReduced, text};
}

// Writes a number of at most four digits in the width, with zeros in front.
char* putDigits(char* at, int value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
  return at + width;
}

// A date text as it stands in a field of the format's width: a shorter one at the right, with
// blanks in front, which are not copied.
class PaddedDate {
 public:
  PaddedDate(std::string_view text, std::size_t width)
      : text_(text), blanks_(text.size() < width ? width - text.size() : 0) {}

  // The number written at a position, when every character there is a digit.
  std::optional<int> partAt(int position, std::size_t length) const {
    const auto start = static_cast<std::size_t>(position - 1);
    if (position < 1 || start < blanks_ || start + length > blanks_ + text_.size()) return std::nullopt;
    return digitsValue(text_.substr(start - blanks_, length));
  }

 private:
  std::string_view text_;
  std::size_t blanks_;
};

// The GEDCOM form of a plain date in the genealogy's format, whose pattern is width long.
std::optional<std::string> GEDCOMdatumTekst(std::string_view text, const base::DateLayout& layout,
                                            std::size_t width) {
  // A year alone, wherever the format puts its year: the import writes it there and no more.
  if (text.size() == 4) {
    if (const auto year = digitsValue(text); year && *year >= 1) return digits(*year, 4);
  }
  const PaddedDate s(text, width);
  const auto day = s.partAt(layout.POSDD, 2);
  const auto month = s.partAt(layout.POSMM, 2);
  const auto year = s.partAt(layout.POSYYYY, 4);
  if (!year || *year < 1) return std::nullopt;
  const bool hasDay = inRange(day, 1, 31);
  // Day, month and year were read from two and four digits.
  if (inRange(month, 1, 12)) {
    char gedcom[sizeof "12 JAN 1900"];
    char* end = gedcom;
    if (hasDay) {
      end = putDigits(end, *day, 2);
      *end++ = ' ';
    }
    end = std::copy_n(kMonthTables[0].begin() + (*month - 1) * 3, 3, end);
    *end++ = ' ';
    end = putDigits(end, *year, 4);
    return std::string(gedcom, end);
  }
  if (!hasDay && leftTrimmed(text).size() == 4) return digits(*year, 4);
  return std::nullopt;
}

// A day and month without a year, which a GEDCOM date cannot hold, as a date phrase that says
// them the GEDCOM way: "(10 JAN)". Without its year such a date stands at the left of the field
// when the year comes last, else at its right; a year of zeros is none.
std::optional<std::string> dayAndMonthPhrase(std::string_view text, const base::DateLayout& layout,
                                             std::size_t width) {
  const bool yearLast = layout.POSYYYY > layout.POSDD && layout.POSYYYY > layout.POSMM;
  const PaddedDate s(text, yearLast ? text.size() : width);
  const auto day = s.partAt(layout.POSDD, 2);
  const auto month = s.partAt(layout.POSMM, 2);
  if (!inRange(day, 1, 31) || !inRange(month, 1, 12) || s.partAt(layout.POSYYYY, 4).value_or(0) != 0)
    return std::nullopt;
  return "(" + std::to_string(*day) + " " +
         std::string(kMonthTables[0].substr(static_cast<std::size_t>(*month - 1) * 3, 3)) + ")";
}

// The words as the dates are compared with them: in upper case.
DateWords upperCased(DateWords words) {
  for (DateWord& single : words.singles) single.word = base::UPCASE(single.word);
  for (DatePair& pair : words.pairs) pair.word = base::UPCASE(pair.word);
  return words;
}

}  // namespace

DateWords dateWordsFromTexts(const std::function<std::string(int)>& text) {
  DateWords words;
  for (int i = kFirstSingleWord; words.singles.size() < kDateWordRoom; ++i) {
    const std::string word = text(i);
    if (word.empty()) break;
    words.singles.push_back(
        {rightTrimmed(word), rightTrimmed(base::UPCASE(text(kFirstSingleTag + i - kFirstSingleWord)))});
  }
  for (int i = kFirstPairWord; words.singles.size() + 2 * (words.pairs.size() + 1) <= kDateWordRoom; ++i) {
    const std::string word = text(i);
    if (word.empty()) break;
    std::string tags = base::UPCASE(text(kFirstPairTags + i - kFirstPairWord));
    const std::string first = base::TokenKnip(tags, "/");
    words.pairs.push_back({rightTrimmed(word), trimmed(first), trimmed(tags)});
  }
  return words;
}

DateWords GedcomTagsLaden() {
  return dateWordsFromTexts([](int number) { return base::ProgTekst(number); });
}

namespace {

bool startsWithDigit(std::string_view text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

bool anyKeywordStartsWithDigit(const DateWords& words) {
  return std::any_of(words.singles.begin(), words.singles.end(),
                     [](const DateWord& w) { return startsWithDigit(w.tag); }) ||
         std::any_of(words.pairs.begin(), words.pairs.end(),
                     [](const DatePair& p) { return startsWithDigit(p.first); });
}

// The value, upper case as v, read as a date without a keyword.
ImportedDate plainDate(std::string_view value, const std::string& v, const Format& format,
                       const base::DateLayout& layout) {
  const PlainDate plain = GEDCOMdatumLees(v, format);
  if (plain.kind != PlainKind::None) return {DateImport::Plain, plain.text};
  if (base::DatumFormaatTest(v, layout) != base::kNoWeekday) return {DateImport::Plain, v};
  return unconverted(value, format);
}

}  // namespace

namespace {

constexpr std::string_view kInterpreted = "INT ";

// The date in front of the phrase of "INT 1884 (about Christmas)"; nothing when the value is no
// interpreted date or its date cannot be read.
std::optional<ImportedDate> interpretedDate(std::string_view value, const DateWords& words,
                                            const base::DateLayout& layout) {
  const std::string_view v = blanksTrimmed(value);
  if (v.size() <= kInterpreted.size() || v[0] != kInterpreted[0] || !v.starts_with(kInterpreted))
    return std::nullopt;
  const std::string_view date =
      blanksTrimmed(v.substr(kInterpreted.size(), v.find('(') - kInterpreted.size()));
  if (date.empty()) return std::nullopt;
  const ImportedDate read = GEDCOMdatumInvoer(date, words, layout);
  if (read.result == DateImport::Unconverted || read.result == DateImport::Phrase) return std::nullopt;
  return ImportedDate{DateImport::Interpreted, read.text};
}

}  // namespace

ImportedDate GEDCOMdatumInvoer(std::string_view value, const DateWords& words,
                               const base::DateLayout& layout) {
  const Format format(layout);
  if (auto interpreted = interpretedDate(value, words, layout)) return *interpreted;
  const std::string v = base::UPCASE(trimmed(value));

  // The first keyword found anywhere decides; only at the very start does it make a keyword date.
  // So a value that starts with a digit, as most do, is a plain date unless a keyword does too.
  if (startsWithDigit(v) && !anyKeywordStartsWithDigit(words)) return plainDate(value, v, format, layout);
  std::size_t found = std::string::npos;
  std::optional<std::size_t> single, pair;
  for (std::size_t i = 0; i < words.singles.size() && found == std::string::npos; ++i)
    if (!words.singles[i].tag.empty() && (found = v.find(words.singles[i].tag)) != std::string::npos)
      single = i;
  for (std::size_t i = 0; i < words.pairs.size() && found == std::string::npos; ++i)
    if (!words.pairs[i].first.empty() && (found = v.find(words.pairs[i].first)) != std::string::npos)
      pair = i;

  if (found == 0) {
    const std::string_view keyword = single ? words.singles[*single].tag : words.pairs[*pair].first;
    const std::string_view rest = leftTrimmed(std::string_view(v).substr(keyword.size()));
    if (rest.empty()) return unconverted(value, format);
    const auto date = single ? singleKeyword(rest, words.singles[*single], format)
                             : keywordPair(rest, words.pairs[*pair], format);
    return date ? *date : unconverted(value, format);
  }
  return plainDate(value, v, format, layout);
}

GedcomDateWriter::GedcomDateWriter(const DateWords& words, const base::DateLayout& layout)
    : words_(upperCased(words)), layout_(layout), width_(rightTrimmed(layout.DATUMFORMAAT).size()) {
  std::array<bool, 256> upperStarts{};
  const auto markFirstLetter = [&upperStarts](const std::string& word) {
    if (!word.empty()) upperStarts[static_cast<unsigned char>(word.front())] = true;
  };
  for (const DateWord& single : words_.singles) markFirstLetter(single.word);
  for (const DatePair& pair : words_.pairs) markFirstLetter(pair.word);
  for (std::size_t c = 0; c < wordStarts_.size(); ++c)
    wordStarts_[c] = upperStarts[base::upperCase(static_cast<unsigned char>(c))];
}

std::optional<std::string> GedcomDateWriter::operator()(std::string_view value) const {
  const std::string_view date = blanksTrimmed(value);
  // Most dates hold no letter that a word begins with: then no word can be found, and the
  // digits read from the date are the same in either case.
  if (std::none_of(date.begin(), date.end(),
                   [this](char c) { return wordStarts_[static_cast<unsigned char>(c)]; })) {
    if (auto gedcom = GEDCOMdatumTekst(date, layout_, width_)) return gedcom;
    return dayAndMonthPhrase(date, layout_, width_);
  }

  const std::string v = base::UPCASE(date);
  std::size_t found = std::string::npos;
  std::optional<std::size_t> single, pair;
  for (std::size_t i = 0; i < words_.singles.size() && found == std::string::npos; ++i) {
    const std::string& word = words_.singles[i].word;
    if (!word.empty() && (found = v.find(word)) != std::string::npos) single = i;
  }
  for (std::size_t i = 0; i < words_.pairs.size() && found == std::string::npos; ++i) {
    const std::string& word = words_.pairs[i].word;
    if (!word.empty() && (found = v.find(word)) != std::string::npos) pair = i;
  }

  if (found == 0) {
    if (!single) return std::nullopt;
    const DateWord& word = words_.singles[*single];
    const std::string_view rest = leftTrimmed(std::string_view(v).substr(word.word.size()));
    if (rest.empty()) return std::nullopt;
    const auto gedcom = GEDCOMdatumTekst(rest, layout_, width_);
    if (!gedcom) return std::nullopt;
    return word.tag + " " + *gedcom;
  }
  // A pair's word stands behind the four digits of the first year.
  if (found == 4) {
    if (!pair) return std::nullopt;
    const DatePair& p = words_.pairs[*pair];
    const auto from = digitsValue(std::string_view(v).substr(0, 4));
    const auto to = digitsValue(std::string_view(v).substr(4 + p.word.size()));
    if (!from || !to || *to > kLastWrittenPairYear || *from > *to) return std::nullopt;
    return p.first + " " + std::to_string(*from) + " " + p.second + " " + std::to_string(*to);
  }
  return GEDCOMdatumTekst(v, layout_, width_);
}

std::optional<std::string> GEDCOMdatumUitvoer(std::string_view value, const DateWords& words,
                                              const base::DateLayout& layout) {
  return GedcomDateWriter(words, layout)(value);
}

}  // namespace tolbrix::gedcom
