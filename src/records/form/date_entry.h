// Reading a date as people type it, and the Alt-key letters of the record form's hotkeys.
#pragma once

#include <string>
#include <string_view>

#include "base/text/calendar.h"
#include "base/ui/key.h"

namespace tolbrix::records {

// DatumInvoer: a date typed with one- or two-digit day and month, any of the usual separators,
// or the digits run together, in the order of the genealogy's date format; the date written in
// that format, or "" when the text cannot be read so. Only the ranges of day (1-31), month
// (1-12) and year (1000-2099) are checked; whether the date exists is the caller's test.
std::string DatumInvoer(std::string_view typed, const base::DateLayout& layout);

// The key-cap character whose Alt combination a key is (Alt+Q gives "Q"); "" for any other key.
std::string AltToetsLetter(const base::Key& key);
// The Alt key of a capital letter, a digit or a punctuation key of a US keyboard; "" for any
// other text (lower case, a blank, an accented letter, more than one character).
base::Key LetterAltToets(std::string_view character);

}  // namespace tolbrix::records
