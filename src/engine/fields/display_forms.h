// The forms in which names and dates are shown and printed: a stored date after the user's date
// template ("zaterdag 1 januari 2000"), a surname arranged around its prefix words ("Berg, van
// der", "van der BERG"), and given names as initials ("J.P.K."). The pure forms take what they
// depend on as arguments; the Dutch-named routines take it from the settings, the open
// genealogy and the display options.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/calendar.h"

namespace tolbrix::engine {

// The language text with a number: the qualifier words and the weekday and month names.
using TextOf = std::function<std::string(int number)>;

// text written after template, when it is a date of the layout, a month and year of a layout
// that begins with the day, a qualifier word and a bare year (the qualifier in full where its
// word is an abbreviation), or a range of two years; nullopt for anything else.
// A qualifier may also be one of storedOf's words, the language the data are written in; it is
// then written in textOf's word of the same meaning.
std::optional<std::string> dateDisplayForm(std::string_view text, const base::DateLayout& layout,
                                           std::string_view dateTemplate, const TextOf& textOf,
                                           const TextOf* storedOf = nullptr);

// text with its leading qualifier word of storedOf put in textOf's word of the same meaning
// ("abt 1768" in French output: "vers 1768"); nullopt when there is nothing to put.
std::optional<std::string> qualifierInOutputWords(std::string_view text, const TextOf& textOf,
                                                  const TextOf& storedOf);

// text in the words of prose: a range of two years ("zwischen 1950 und 1955") or a qualifier
// and a year with the qualifier in full where its word is an abbreviation ("geschätzt 1924");
// nullopt when there is nothing to put.
std::optional<std::string> dateInWords(std::string_view text, const TextOf& textOf, const TextOf& storedOf);

enum class SurnamePart { Arranged = 0, PrefixOnly = 1, WithoutPrefix = 2 };

struct SurnameStyle {
  bool surnameBeforePrefix = false;
  bool upperCase = false;
  bool prefixesRecognised = false;
  std::string_view prefixes;  // upper case, each word with a blank before and after
};

std::string surnameForm(std::string_view surname, SurnamePart part, const SurnameStyle& style);

// The date layout of the open genealogy.
base::DateLayout fileDateLayout();

void DatumTekst(std::string& text);
// A stored date as the output writes it when dates are not written out: the qualifier in the
// output language's short word and anything else in its stored form, which the exports read
// back; in prose (DATESINWORDS) as dateInWords says.
void DatumWoordUitvoer(std::string& text);
// The most characters that DatumTekst gives a date of the open genealogy with the present date
// template: the widest over the days of a leap year, and so over every month and weekday name.
int widestDateText();
void NaamNormaal(std::string& surname, SurnamePart part = SurnamePart::Arranged);
std::string Initialen(std::string_view givenNames);

}  // namespace tolbrix::engine
