// The start-up's folders, language and screen: the language folder and its choice, the
// catalogue, local and temp folders proved with a probe file, the two work folders, the
// screen's rows, and the two small files read at start (surname prefixes, function-key texts).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "main/command_line.h"

namespace tolbrix::main {

// A language folder below the installation and the name its menu shows.
struct Language {
  std::string_view folder;  // "NL\"
  std::string_view name;
};
inline constexpr std::array<Language, 4> kLanguages{Language{"NL\\", "Nederlands"},
                                                    Language{"GB\\", "English"}, Language{"D\\", "Deutsch"},
                                                    Language{"F\\",
                                                             "Fran\x87"
                                                             "ais"}};

// The languages whose folder holds the start-up texts, in menu order.
std::vector<Language> installedLanguages();

// The folder of the language chosen: the only one without asking, else the user's pick from a
// menu that opens on the language in use; nothing when none is installed or the menu was left
// with Esc.
std::optional<Language> TaalKeuze();

// The language chosen from the menu at an earlier start, when its folder is still installed;
// remembering one lets the next start go without the menu.
std::optional<Language> rememberedLanguage();
void rememberLanguage(const Language& language);

// Tells the other programs of the installation, the search tool first, which language the
// main program runs in now.
void announceLanguage(std::string_view code);

// The language code of a folder such as "C:\TOLBRIX\GB\": the name of its last folder, at
// most 3 characters; "NL" when the path holds no folder.
std::string languageOfFolder(std::string_view folder);

// A folder given on the command line, proved usable by a probe file and made absolute with
// one "\" at its end; nothing when it cannot be used. An empty value stays empty.
std::optional<std::string> provedFolder(std::string_view value);

// A folder ending in "\" is usable when a probe file can be made and removed in it.
bool folderUsable(std::string_view folder);

// The temp folder without "/TEMP=": the first usable of TEMP below the current folder, the
// environment's TEMP or TMP (else C:\TEMP\), TEXT below the current folder, and C:\ untried.
std::string fallbackTempFolder();

void WerkMappenMaken();

struct ScreenMode {
  int initialRows = 25;
  int largestRows = 50;
  int colours = 16;
  bool setNow = false;  // "/50" sets the console at once
};
// The rows that the switch asks for, held to what the terminal allows.
ScreenMode SchermModus(ScreenSwitch screen, int terminalLargestRows);

// The surname prefixes of a prefix file's text, in the form VOORVOEGSEL holds them.
std::string prefixesFromText(std::string_view text);
void VoorvoegselsLaden(std::string_view path);

// Sets the function-key texts that a key file's text holds; the others keep their values.
// keys[n] is the text of function key n, 1 to 48.
void applyFunctionKeyText(std::string_view text, std::span<std::string> keys);
void ToetsDefinitiesLaden(std::string_view path);

}  // namespace tolbrix::main
