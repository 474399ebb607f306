// The export's option word (settings code 152) and the choices that the export wizard leaves
// for a run: the file, the character set, the line width, the version and the submitter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::gedcom {

enum ExportOption : std::uint16_t {
  kNamesAsStored = 0x1,              // no capitalising of given names and surnames
  kIndentLevels = 0x2,               // two blanks per level in front of every line
  kUnusedOption4 = 0x4,              // kept as the settings file holds it, tested nowhere
  kCutWithConc = 0x8,                // a text cut inside a memo line continues with CONC
  kDestinationAncestralFile = 0x10,  // HEAD DEST ANSTFILE
  kDestinationTempleReady = 0x20,    // HEAD DEST TempleReady, unless 0x10
  kDropUnderscore = 0x40,            // "_TAG" is written as "TAG"
  kUserTagsAsNote = 0x80,            // "_TAG" becomes a NOTE that starts with the field's name
  kCutBetweenLetters = 0x100,        // long texts are cut at the full width between two letters
  kLongLines = 0x200,                // values up to 246 characters a line instead of 72
  kUnusedOption400 = 0x400,
  kSurnamePrefixBehind = 0x800,  // "Berg, van der"
};

inline constexpr std::uint16_t kDefaultExportOptions = 269;
// The bits that the options screen offers; 0x800 only where surname prefixes are recognised.
inline constexpr std::uint16_t kOfferedExportOptions = 0x3FB;
std::uint16_t offeredExportOptions(bool prefixesRecognised);

inline bool hasOption(std::uint16_t options, ExportOption option) {
  return (options & option) != 0;
}

// The value of HEAD DEST.
std::string_view headDestination(std::uint16_t options);

inline constexpr int kShortLineWidth = 72;
inline constexpr int kLongLineWidth = 246;
inline int lineWidthFor(std::uint16_t options) {
  return hasOption(options, kLongLines) ? kLongLineWidth : kShortLineWidth;
}

inline constexpr std::string_view kExportedGedcomVersion = "5.5.1";

// The user's own data for the submitter record, trailing blanks already removed.
struct Submitter {
  std::string givenName;
  std::string surname;
  std::string address;
  std::string postcode;
  std::string town;
  std::string phone;
  std::string email;
};
// From SYSINFO.
Submitter storedSubmitter();

}  // namespace tolbrix::gedcom
