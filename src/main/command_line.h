// The switches of the main program's command line. Every switch is found by a plain search
// anywhere in the line, its name matched as a prefix ("/NOL" finds "/NOLOGO"); a value follows
// "=", ":" or a blank and runs to the next blank. Folder, file and macro values go through the
// door for typed paths, so a Linux path works as well as a drive path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::main {

// The value of a switch, or nothing when the switch is absent. `line` is searched as it
// stands; the value comes from `valueLine` at the same place (the two have equal lengths).
struct SwitchValue {
  std::string text;
  std::size_t start = 0;  // where the value begins, just after its separator
  std::size_t end = 0;    // just after the value (and its closing quote)
};
std::optional<SwitchValue> switchValue(std::string_view line, std::string_view name,
                                       std::string_view valueLine = {}, bool quoted = false);

enum class ScreenSwitch : std::uint8_t { None, Rows25, Vga, Rows50 };

struct RecordRequest {
  std::int32_t record = 0;
  std::int32_t table = 1;
};

// What one start's command line asks for. Folders are as typed (after the door for paths);
// the start-up proves and completes them.
struct StartOptions {
  std::string arguments;  // the argument line as typed
  std::string upper;      // upper-cased through the code page, the line every switch test searches
  bool help = false;
  bool moreHelp = false;
  bool helpWithoutKey = false;  // "--help": the usage goes to the terminal, with no key to wait for
  std::optional<std::string> languageFolder, catalogueFolder, localFolder, tempFolder;
  std::optional<std::string> title;      // "/TITLE=" or "/TITLE:" as typed
  bool titleFromFolder = false;          // "/TITLE" alone
  std::optional<std::string> macroFile;  // relative to the catalogue folder
  std::int16_t debug = 0;
  std::optional<std::string> genealogy;  // "/FILE=", upper-cased
  bool readOnly = false;
  std::string readOnlyRights;  // at most 10 letters
  bool noLogo = false;
  std::optional<RecordRequest> record;
  bool printMode = false;  // "/WIN"
  ScreenSwitch screen = ScreenSwitch::None;
  bool leaveAfterList = false;  // "/ESC"
  bool chooseLanguage = false;  // "/LANGUAGE": the menu again, whatever was chosen before
};

StartOptions parseCommandLine(std::string_view arguments);

// The usage text that "/?" prints, one line per element; `more` adds the rarer debug bits.
std::string usageText(bool more);

}  // namespace tolbrix::main
