// GEDCOM dates in both directions. The genealogy keeps a date as text in its own format
// ("DD-MM-YYYY" by default); GEDCOM writes "12 JAN 1900", "JAN 1900", "1900", with a keyword in
// front ("ABT 1900", "BET 1900 AND 1910"), or as a phrase. The keywords and the genealogy's words
// for them come from the module's language texts; the month abbreviations are fixed.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/calendar.h"

namespace tolbrix::gedcom {

struct DateWord {
  std::string word;  // as the genealogy writes it in a date field, such as "abt"
  std::string tag;   // the GEDCOM keyword, upper case, such as "ABT"
};

struct DatePair {
  std::string word;    // joins the two years in a date field
  std::string first;   // the GEDCOM keyword before the first date, such as "BET"
  std::string second;  // the one before the second date, such as "AND"
};

// Matched as substrings in table order, singles before pairs: the first entry found wins.
struct DateWords {
  std::vector<DateWord> singles;
  std::vector<DatePair> pairs;
};

// Date words from the numbered texts: single words from 60 and their keywords from 70, pair
// words from 80 and their keyword pairs ("BET/AND") from 90, each run ending at the first empty
// text. At most 15 keywords are taken in all, a pair counting twice.
DateWords dateWordsFromTexts(const std::function<std::string(int)>& text);
// The same from the module's loaded language texts.
DateWords GedcomTagsLaden();

// How much of a GEDCOM date survived the import.
enum class DateImport : int {
  Phrase = -1,         // only the phrase of an interpreted date or a date phrase
  Unconverted = 0,     // the value itself, fitted to the field
  Plain = 1,           // a plain date, whole
  Keyword = 2,         // a keyword and a year
  KeywordReduced = 3,  // a keyword and a year; a day or month, or the keyword's word, was lost
  Pair = 4,            // a keyword pair of two years
  PairReduced = 5,     // a keyword pair; a day or month was lost
  Interpreted = 6,     // the date of an interpreted date, read as above, without its phrase
};

struct ImportedDate {
  DateImport result;
  std::string text;  // what the date field receives
};

ImportedDate GEDCOMdatumInvoer(std::string_view value, const DateWords& words,
                               const base::DateLayout& layout);

// The GEDCOM value of a date field's text; nothing when the text is to go out unchanged.
std::optional<std::string> GEDCOMdatumUitvoer(std::string_view value, const DateWords& words,
                                              const base::DateLayout& layout);

// The same for every date of one export: the date words are put in upper case once, when the
// writer is made, rather than again for every date.
class GedcomDateWriter {
 public:
  GedcomDateWriter(const DateWords& words, const base::DateLayout& layout);
  std::optional<std::string> operator()(std::string_view value) const;

 private:
  DateWords words_;  // their words in upper case, as the dates are compared
  base::DateLayout layout_;
  std::size_t width_;                   // of the date pattern, trailing blanks left out
  std::array<bool, 256> wordStarts_{};  // the bytes whose upper case begins a word
};

}  // namespace tolbrix::gedcom
