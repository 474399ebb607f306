// The four character sets of a GEDCOM file and their conversions to and from code page 437, the
// program's own. Values are converted on the way in, finished lines on the way out. Text without
// a byte above 127 passes through every conversion unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::gedcom {

// The numbers are stored in settings and passed between the wizards and the runs.
enum class CharacterSet : int { Ansel = 1, Ascii = 2, Ansi = 3, Utf8 = 4 };

// The set that a HEAD CHAR value names ("IBMPC" reads as ASCII); nothing for any other value.
std::optional<CharacterSet> characterSetNamed(std::string_view headCharValue);
// The HEAD CHAR value that an export writes for the set.
std::string_view characterSetName(CharacterSet set);

// ANSEL: special characters in 0xA1-0xCF, and non-spacing diacritics in 0xE0-0xFF that stand in
// front of the letter they modify. A composition that code page 437 lacks keeps the plain letter.
std::string ANSELnaarOEM(std::string_view ansel);
std::string OEMnaarANSEL(std::string_view cp437);

// UTF-8. A sequence without a code page 437 character gives one "?"; a sequence cut off by the
// end of the text gives nothing. The no-break space (0xFF) goes out as a plain blank.
std::string UTF8naarOEM(std::string_view utf8);
std::string OEMnaarUTF8(std::string_view cp437);

// A value read from a file, in code page 437, and how many of its characters that page lacks:
// each of them changed into a near letter, a "?", or left out.
struct Converted {
  std::string text;
  int changed = 0;
};
Converted convertedIn(CharacterSet set, std::string_view text);
// How many bytes at the end of text begin a letter that the text does not finish: a UTF-8
// sequence cut short, or ANSEL marks without their letter. Writers cut long values anywhere, so
// a continuation line may finish it.
std::size_t unfinishedLetter(CharacterSet set, std::string_view text);

// The conversion of a value read from a file in that set, and of a line about to be written.
std::string fromCharacterSet(CharacterSet set, std::string_view text);
std::string toCharacterSet(CharacterSet set, std::string_view cp437);

}  // namespace tolbrix::gedcom
