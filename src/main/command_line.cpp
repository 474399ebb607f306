#include "main/command_line.h"

#include <array>
#include <cctype>

#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "platform/files/drive_path.h"

namespace tolbrix::main {

namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';
constexpr char kMask = '\x01';  // stands in for a value's characters while other switches are sought
constexpr std::size_t kLongestRights = 10;

std::size_t valueEnd(std::string_view line, std::size_t start) {
  const auto blank = line.find(kBlank, start);
  return blank == std::string_view::npos ? line.size() : blank;
}

// A quoted value runs from its opening quote to the next one and may hold blanks.
SwitchValue readValue(std::string_view source, std::size_t start, bool quoted) {
  if (quoted) {
    std::size_t first = start;
    while (first < source.size() && source[first] == kBlank) ++first;
    if (first < source.size() && source[first] == kQuote) {
      const auto close = source.find(kQuote, first + 1);
      const auto end = close == std::string_view::npos ? source.size() : close;
      return {std::string(source.substr(first + 1, end - first - 1)), start,
              close == std::string_view::npos ? end : end + 1};
    }
  }
  const auto end = valueEnd(source, start);
  return {std::string(source.substr(start, end - start)), start, end};
}

bool isLinuxPath(std::string_view value) {
  return value.find('/') != std::string_view::npos || value.starts_with('~');
}

// A path value keeps its case when it is a Linux path, for Linux names are not case-blind.
std::string pathValue(const SwitchValue& upper, std::string_view arguments) {
  const std::string typed(arguments.substr(upper.start, upper.text.size()));
  return platform::fromUserPath(isLinuxPath(typed) ? typed : upper.text);
}

struct PathSwitch {
  std::string_view name;
  std::optional<std::string> StartOptions::*field;
};
constexpr std::array kPathSwitches{
    PathSwitch{"/PATH", &StartOptions::languageFolder}, PathSwitch{"/CAT", &StartOptions::catalogueFolder},
    PathSwitch{"/LOCAL", &StartOptions::localFolder},   PathSwitch{"/TEMP", &StartOptions::tempFolder},
    PathSwitch{"/FILE", &StartOptions::genealogy},
};

void mask(std::string& search, const SwitchValue& value) {
  for (std::size_t i = value.start; i < value.end; ++i) search[i] = kMask;
}

// "/DEBUG " and "/RO " take the word after the blank only when it is no switch of its own.
std::optional<SwitchValue> valueUnlessSwitchFollows(std::string_view line, std::string_view name) {
  for (const char separator : {'=', ':'}) {
    const std::string spelled = std::string(name) + separator;
    if (const auto at = line.find(spelled); at != std::string_view::npos) {
      return readValue(line, at + spelled.size(), false);
    }
  }
  const std::string spelled = std::string(name) + kBlank;
  const auto at = line.find(spelled);
  if (at == std::string_view::npos) return std::nullopt;
  const auto start = at + spelled.size();
  if (start < line.size() && line[start] == '/') return std::nullopt;
  return readValue(line, start, false);
}

std::optional<RecordRequest> recordRequest(std::string_view search, std::string_view upper) {
  const auto value = switchValue(search, "/REC", upper);
  if (!value) return std::nullopt;
  RecordRequest request{base::LVAL(value->text), 1};
  const auto comma = value->text.find(',');
  std::string table = comma == std::string::npos ? "" : value->text.substr(comma + 1);
  if (table.empty() && value->end + 1 < upper.size() && upper[value->end] == kBlank &&
      std::isdigit(static_cast<unsigned char>(upper[value->end + 1]))) {
    table = readValue(upper, value->end + 1, false).text;
  }
  if (!table.empty()) request.table = base::LVAL(table);
  return request;
}

ScreenSwitch screenSwitch(std::string_view arguments) {
  constexpr std::array<std::pair<std::string_view, ScreenSwitch>, 3> kScreens{
      {{"/25", ScreenSwitch::Rows25}, {"/VGA", ScreenSwitch::Vga}, {"/50", ScreenSwitch::Rows50}}};
  for (const auto& [name, screen] : kScreens) {
    if (arguments.find(name) != std::string_view::npos) return screen;
  }
  return ScreenSwitch::None;
}

void readTitle(StartOptions& options, std::string& search) {
  for (const std::string_view name : {"/TITLE=", "/TITLE:"}) {
    if (const auto value = switchValue(search, name, options.arguments, true)) {
      options.title = value->text;
      mask(search, *value);
      return;
    }
  }
  const auto at = search.find("/TITLE");
  options.titleFromFolder = at != std::string::npos && (at + 6 == search.size() || search[at + 6] == kBlank);
}

bool hasWord(std::string_view line, std::string_view word) {
  for (std::size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || line[at - 1] == kBlank) && (end == line.size() || line[end] == kBlank)) return true;
  }
  return false;
}

}  // namespace

std::optional<SwitchValue> switchValue(std::string_view line, std::string_view name,
                                       std::string_view valueLine, bool quoted) {
  const std::string_view source = valueLine.empty() ? line : valueLine;
  // A name that ends in its own separator ("/TITLE=") is taken as it stands.
  if (name.ends_with('=') || name.ends_with(':')) {
    const auto at = line.find(name);
    if (at == std::string_view::npos) return std::nullopt;
    return readValue(source, at + name.size(), quoted);
  }
  for (const char separator : {'=', ':', kBlank}) {
    const std::string spelled = std::string(name) + separator;
    if (const auto at = line.find(spelled); at != std::string_view::npos) {
      return readValue(source, at + spelled.size(), quoted);
    }
  }
  return std::nullopt;
}

StartOptions parseCommandLine(std::string_view arguments) {
  StartOptions options;
  options.arguments = std::string(arguments);
  options.upper = base::UPCASE(arguments);
  std::string search = options.upper;

  // Values that may hold a "/" are found first and hidden, so "/PATH=~/rome" never reads as "/RO".
  for (const auto& [name, field] : kPathSwitches) {
    if (const auto value = switchValue(search, name, options.upper)) {
      options.*field = pathValue(*value, options.arguments);
      mask(search, *value);
    }
  }
  for (const std::string_view name : {"/MACRO=", "/MACRO:"}) {
    if (options.macroFile) break;
    if (const auto value = switchValue(search, name, options.arguments, true)) {
      options.macroFile = isLinuxPath(value->text) ? platform::fromUserPath(value->text) : value->text;
      mask(search, *value);
    }
  }
  readTitle(options, search);

  options.moreHelp = search.find("//??") != std::string::npos;
  options.helpWithoutKey = hasWord(options.upper, "--HELP");
  options.help = options.moreHelp || options.helpWithoutKey || search.find("/?") != std::string::npos;
  if (search.find("/DEBUG") != std::string::npos) {
    if (const auto value = valueUnlessSwitchFollows(search, "/DEBUG")) {
      options.debug = static_cast<std::int16_t>(static_cast<std::uint16_t>(base::LVAL(value->text)));
    }
  }
  options.readOnly = search.find("/RO") != std::string::npos;
  if (options.readOnly) {
    if (const auto value = valueUnlessSwitchFollows(search, "/RO")) {
      options.readOnlyRights = value->text.substr(0, kLongestRights);
    }
  }
  options.noLogo = search.find("/NOL") != std::string::npos;
  options.record = recordRequest(search, options.upper);
  options.printMode = search.find("/WIN") != std::string::npos;
  options.screen = screenSwitch(options.arguments);
  options.leaveAfterList = options.arguments.find("/ESC") != std::string::npos;
  options.chooseLanguage = search.find("/LANGUAGE") != std::string::npos;
  return options;
}

std::string usageText(bool more) {
  struct Line {
    const char* text;
    bool onlyMore;
  };
  static constexpr Line kLines[] = {
      {"TOLBRIX-32, genealogy for the keyboard", false},
      {"", false},
      {"TOLBRIX [/PATH=path1 | /LANGUAGE] [/CAT=path2] [/LOCAL=path3] [/TEMP=path4]", false},
      {"         [/DEBUG=n] [/FILE=file] [/RO] [/NOLOGO] [/25 | /VGA] [/REC=n[,n]]", false},
      {"/PATH=path1   Path to language files. If more than one language is installed", false},
      {"                this option can be used to bypass the language selection menu.", false},
      {"/LANGUAGE     Show the language selection menu again, though a language", false},
      {"                was chosen at an earlier start.", false},
      {"/CAT=path2    Path to *.CAT and *.CFG files.", false},
      {"/LOCAL=path3  Path to a local or a personal directory in a PC-network.", false},
      {"/TEMP=path4   Path where temporary files are stored.", false},
      {"/DEBUG=n      Debugging flags.", false},
      {"               1 = Show free memory & stack on topline.", false},
      {"               2 = Toon info bij opbouw kwartierstaat / parenteel.", true},
      {"               4 = Print Recordnr & status bij aanroep tekstuitvoer.", true},
      {"               8 = Toon beschikbare hoogte/geheugen bij opbouw kwartierstaat.", true},
      {"              16 = Toon info bij GD/ASCII/GEDCOM im-/export en bij kontrole.", true},
      {"              32 = Toon Regelnummer & Kommandonr bij uitvoering TQbin-file.", true},
      {"              64 = Show recordnumbers instead of % in floodbars.", false},
      {"             128 = Show the unknown fields after preprocessing a VTX-file.", false},
      {"             256 = Registreer open/close van files in FILEIO-tijd.TMP bestand.", true},
      {"             512 = Wis IXI bestand niet bij openen genealogisch bestand.", true},
      {"            1024 = Do not flush SMARTDRV or force file-close when editing data.", false},
      {"            2048 = Gebruik /W optie bij openen van schijfuitvoer bestanden.", true},
      {"            8192 = Gebruik geen SetCursorSize.", true},
      {"           16384 = Gebruik geen SetCodePage.", true},
      {"/FILE=file    Drive\\Path\\Name of the datafile to open. (without extension)", false},
      {"/RO           Read-only mode.", false},
      {"/NOLOGO       Do not wait for a keypress at the startup-screen.", false},
      {"/25           Do not use high-resolution, always use 25 lines.", false},
      {"/VGA          Do not detect hardware, assume VGA adapter.", false},
      {"/REC=n[,m]    Show recordnumber n in table m.", false},
      {"/MACRO=file   Name of the macrofile to open with extension .KEY", false},
  };
  std::string text;
  for (const auto& [line, onlyMore] : kLines) {
    if (onlyMore && !more) continue;
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace tolbrix::main
