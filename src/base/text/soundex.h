// Name codes that let names which sound alike sort and compare together: the classic Soundex in
// a few variants, and a phonetic digit code with rules for letter pairs of Dutch spelling.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::base {

enum SoundexMode : unsigned {
  kSoundexNoLeadingLetter = 1,  // code every letter as a digit
  kSoundexKeepRepeats = 2,      // do not merge equal neighbouring codes
  kSoundexWriteVowels = 4,      // vowels, H, W and Y write the digit 0
  kSoundexPhonetic = 8,         // the result is FonetischeCode; length and the other bits are ignored
};

// A code of exactly length characters (unless kSoundexPhonetic).
std::string SoundexCode(std::string_view name, int length, unsigned mode);

// At most 4 digits; "" when no letter of the name has a code.
std::string FonetischeCode(std::string_view name);

}  // namespace tolbrix::base
