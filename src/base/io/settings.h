// The settings file TOLBRIX.CFG and the settings that live outside SYSINFO. One table of codes
// (settings.cpp) gives every setting its code, field, longest length and default, and drives
// the defaults, the reading and the writing alike. The format is docs/formats/settings.md.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/result.h"

namespace tolbrix::base {

// Settings kept outside SYSINFO; the comment gives the settings code.
extern std::int16_t PERWEERGAVEOPTIES;    // 7, display options of the person table
extern std::int16_t HUWWEERGAVEOPTIES;    // 8, of the relation table
extern std::int16_t PRINTWEERGAVEOPTIES;  // 9, of output
extern std::string DATUMOPTIES;           // 10
extern std::int32_t CHECKOPTIES;          // 11
extern std::string CATALOGUSKEUZES;       // 60, the entry last chosen in each catalogue
extern std::string DOCUMENTKOPTEKST;      // 66
extern std::string PAGINAKOPTEKST;        // 67
extern std::string PAGINAVOETTEKST;       // 68
extern std::string DOCUMENTVOETTEKST;     // 69
extern std::int32_t KOPVOETAFSTAND;       // 70
extern std::string CFGTEKST102;           // 102, kept for the file only
extern std::int16_t GEDCOMINVOEROPTIES;   // 151
extern std::int16_t GEDCOMUITVOEROPTIES;  // 152
extern std::int32_t GEDCOMKOPPELENKEUZE;  // 153
extern std::string GEDCOMBESTANDSNAAM;    // 154
extern std::int32_t PRIVACYINSTELLING;    // 170
extern std::int32_t PRIVACYLEEFTIJD;      // 171
extern std::string PRIVACYTEKST;          // 172
// The privacy text as shipped: a user who keeps it gets the word of the output language.
inline constexpr const char* kShippedPrivacyText = "[privacy]";

// The line editor's history: the current slot (200) and the entries 1 to 20 (201 to 220),
// INVOERHISTORIE[0] being entry 1.
constexpr int kHistoryEntries = 20;
extern std::int32_t INVOERHISTORIENR;
extern std::array<std::string, kHistoryEntries> INVOERHISTORIE;

// What the defaults depend on, taken when the file is read.
struct SettingsContext {
  std::string language;       // TAAL, trailing blanks removed
  std::string currentFolder;  // a drive path without its last "\"
  std::string runPath;        // RUNPATH, ending in "\"
  int year = 2000;            // today's year
};
SettingsContext currentSettingsContext();

// One line of the table of codes.
using SettingField = std::variant<std::string*, std::int16_t*, std::int32_t*>;
using KeepsItsValue = std::monostate;
using DefaultText = std::string (*)(const SettingsContext&);
using SettingDefault = std::variant<KeepsItsValue, std::int32_t, const char*, DefaultText>;
enum class Reading { Always, OnlyWhenNotEmpty };
enum class Writing { TrailingBlanksRemoved, Exactly };

struct Setting {
  int code;
  SettingField field;
  std::size_t length;  // the longest text kept; 0 for numbers and texts without a limit
  SettingDefault byDefault;
  Writing writing = Writing::TrailingBlanksRemoved;
  Reading reading = Reading::Always;
};

// The settings in the order they are written; the history entries 201 to 220 follow them.
std::span<const Setting> settingsTable();

// Every setting that has a default gets it; the others keep their values.
void setDefaultSettings(const SettingsContext& context);

// The text of a settings file read into the settings, over what they hold now.
void applySettings(std::string_view fileText);
// All settings as the text of a settings file, CR LF after every line.
std::string renderSettings();

// Sets the defaults, then reads the file when there is one; a missing file leaves the defaults.
void CfgLezen(std::string_view path);
// Writes every setting, replacing the file in one step: a failed write leaves the old one.
[[nodiscard]] platform::Status CfgSchrijven(std::string_view path);

}  // namespace tolbrix::base
