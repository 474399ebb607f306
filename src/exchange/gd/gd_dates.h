// Dates of GD records: day x 100 + month and a year, in pairs that share one qualifier letter
// (about, before, after, or a range from the first date to the second). The import writes a pair
// as two date texts of the genealogy's layout, the export reads two date texts back into a pair.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text/calendar.h"

namespace tolbrix::exchange::gd {

inline constexpr char kAboutLetter = 'C';
inline constexpr char kBeforeLetter = 'V';
inline constexpr char kAfterLetter = 'N';
inline constexpr char kRangeLetter = 'T';

struct GdDate {
  std::int16_t dayMonth = 0;
  std::int16_t year = 0;
  friend bool operator==(const GdDate&, const GdDate&) = default;
};

// The words the import writes for the qualifiers, and between the years of a range.
struct ImportDateWords {
  std::string about, before, after, rangeSeparator;
};

struct DateTexts {
  std::string first, second;
};

// The texts of a pair; with words false the qualifier stays a letter with eight digits.
DateTexts dateTexts(GdDate a, GdDate b, std::string_view qualifier, bool words,
                    const ImportDateWords& wordList, const base::DateLayout& layout);

// The export's qualifier words W1..W4 and their letters L1..L4; the fourth is the range.
struct ExportDateWords {
  std::array<std::string, 4> words, letters;
};

struct DatePair {
  GdDate a, b;
  std::string qualifier;
  friend bool operator==(const DatePair&, const DatePair&) = default;
};

// The pair that two date texts of the genealogy give.
DatePair datePair(std::string_view textA, std::string_view textB, const ExportDateWords& wordList,
                  const base::DateLayout& layout);

}  // namespace tolbrix::exchange::gd
