// The import's options, as the settings keep them, and what the load needs besides the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text/calendar.h"
#include "gedcom/text/character_sets.h"
#include "gedcom/text/dates.h"

namespace tolbrix::gedcom {

// Bits of the import options (settings code 151).
enum ImportOption : std::uint16_t {
  kNumberInFileOrder = 0x01,  // else the numbers that the identifiers carry
  kPlaceBeforeComma = 0x02,   // a place keeps only its part before the first comma
  kStoreCutValue = 0x04,      // a value too long or unreadable is still stored, cut
  kCutValueToRemarks = 0x08,  // such a value also goes to the remarks
  kMemoLineRule = 0x10,       // CONT starts a memo line, CONC continues one
  kAlwaysAskCharacterSet = 0x20,
};

struct LoadSettings {
  std::uint16_t options = 27;
  CharacterSet characterSet = CharacterSet::Ansel;
  DateWords dateWords;
  base::DateLayout dateLayout;
  std::string today;  // the import day in the genealogy's date form, for change dates
};

}  // namespace tolbrix::gedcom
