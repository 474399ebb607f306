#include "base/io/settings.h"

#include <chrono>
#include <type_traits>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/whole_file.h"
#include "base/text/numbers.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"

namespace tolbrix::base {

std::int16_t PERWEERGAVEOPTIES = 34;
std::int16_t HUWWEERGAVEOPTIES = 38;
std::int16_t PRINTWEERGAVEOPTIES = 98;
std::string DATUMOPTIES = "4 1 6 3";
std::int32_t CHECKOPTIES = 3583;
std::string CATALOGUSKEUZES;
std::string DOCUMENTKOPTEKST;
std::string PAGINAKOPTEKST;
std::string PAGINAVOETTEKST;
std::string DOCUMENTVOETTEKST;
std::int32_t KOPVOETAFSTAND = 1;
std::string CFGTEKST102;
std::int16_t GEDCOMINVOEROPTIES = 27;
std::int16_t GEDCOMUITVOEROPTIES = 269;
std::int32_t GEDCOMKOPPELENKEUZE = 2;
std::string GEDCOMBESTANDSNAAM;
std::int32_t PRIVACYINSTELLING = 100;
std::int32_t PRIVACYLEEFTIJD = 100;
std::string PRIVACYTEKST(kShippedPrivacyText);
std::int32_t INVOERHISTORIENR = 0;
std::array<std::string, kHistoryEntries> INVOERHISTORIE;

namespace {

constexpr int kOlderBackupCode = 13;  // "x|drive|folder", read but never written
constexpr int kFirstHistoryCode = 201;
constexpr int kLastHistoryCode = 299;
constexpr std::size_t kPath = 256;
constexpr KeepsItsValue kKeeps{};

std::string defaultGenealogy(const SettingsContext& c) {
  if (c.language == "NL") return "DATA\\VOORBLD";
  if (c.language == "D") return "DATA\\BEISPIEL";
  if (c.language == "F") return "DATA\\EXEMPLE";
  return "DATA\\EXAMPLE";
}
std::string defaultDiskOutput(const SettingsContext& c) {
  if (c.language == "NL") return c.currentFolder + "\\TEXT\\UITVOER.TXT";
  if (c.language == "D") return c.currentFolder + "\\TEXT\\AUSGABE.TXT";
  return c.currentFolder + "\\TEXT\\OUTPUT.TXT";
}
std::string defaultColourFile(const SettingsContext& c) {
  return c.runPath + "TQ-EGA.COL";
}
std::string outputLanguage(const SettingsContext& c) {
  return c.language;
}
std::string defaultGedcomFile(const SettingsContext& c) {
  return c.currentFolder + "\\TEXT\\OUTPUT.GED";
}
std::string surnameIndexLimitYear(const SettingsContext& c) {
  return std::to_string(c.year - 75);
}

constexpr Writing kExactly = Writing::Exactly;
// Written as the 16-bit signed number: -18466.
constexpr std::int32_t kFanChartOptions = static_cast<std::int16_t>(fan::kDefaultOptions);

const Setting kSettings[] = {
    {1, &SYSINFO.STAMBOOMNAAM, kPath, defaultGenealogy, Writing::TrailingBlanksRemoved,
     Reading::OnlyWhenNotEmpty},
    {2, &SYSINFO.HULPPROGKEUZE, 10, "111111"},
    {3, &SYSINFO.PRINTERDRIVER, kPath, ""},
    {4, &SYSINFO.PRINTERPOORT, kPath, "LPT1"},
    {5, &SYSINFO.SCHIJFDRIVER, kPath, ""},
    {6, &SYSINFO.SCHIJFPOORT, kPath, defaultDiskOutput},
    {7, &PERWEERGAVEOPTIES, 0, 34},
    {8, &HUWWEERGAVEOPTIES, 0, 38},
    {9, &PRINTWEERGAVEOPTIES, 0, 98},
    {10, &DATUMOPTIES, 0, "4 1 6 3", kExactly},
    {11, &CHECKOPTIES, 0, 3583},
    {12, &SYSINFO.COLFILE, kPath, defaultColourFile},
    {14, &SYSINFO.OPTIES, 0, 243},
    {15, &SYSINFO.SCHERMFONT, 0, 1},
    {16, &SYSINFO.PRINTERFORM, 0, 1},
    {17, &SYSINFO.PRINTERFONT, 0, 1},
    {18, &SYSINFO.SCHIJFFORM, 0, 1},
    {19, &SYSINFO.SCHIJFFONT, 0, 1},
    {20, &SYSINFO.BLDUITVOERVORM, 0, 3},
    {21, &SYSINFO.INFOREGELKEUZE, 0, 1},
    {22, &SYSINFO.MEERSCHERMENKEUZE, 0, 2},
    {23, &SYSINFO.ALLENKEUZE, 0, 2},
    {24, &SYSINFO.BLDNRKEUZE, 0, 2},
    {25, &SYSINFO.UITVOERTAAL, 3, outputLanguage},
    {26, &SYSINFO.BEPERKTEKAART, 0, 0},
    {27, &SYSINFO.VENSTERSTATUS, 0, kKeeps},
    {30, &SYSINFO.KWUITVOERVORM, 0, 2},
    {31, &SYSINFO.KWNRKEUZE, 0, 3},
    {32, &SYSINFO.KWVOLGORDEKEUZE, 0, 1},
    {33, &SYSINFO.VERLIESKEUZE, 0, 1},
    {34, &SYSINFO.STAMREEKSLIJN, 0, 1},
    {35, &SYSINFO.OUDNAARJONGSTAMREEKS, 0, 1},
    {36, &SYSINFO.KWGENERATIES, 0, 60},
    {37, &SYSINFO.PDFMODEL, 0, 3},
    {38, &SYSINFO.GENERATIESPERBLAD, 0, 6},
    {39, &SYSINFO.PDFOPTIES, 0, kFanChartOptions},
    {40, &SYSINFO.PARUITVOERVORM, 0, 2},
    {41, &SYSINFO.PARNRKEUZE, 0, 3},
    {42, &SYSINFO.PARVOLGORDEKEUZE, 0, 2},
    {43, &SYSINFO.OUDNAARJONGKEUZE, 0, 1},
    {45, &SYSINFO.TOONPARTNERS, 0, 1},
    {46, &SYSINFO.PARGENERATIES, 0, 60},
    {50, &SYSINFO.BLADNUMMERKEUZE, 0, 2},
    {51, &SYSINFO.HELEBLOKKENKEUZE, 0, 2},
    {52, &SYSINFO.ALLEBLADENKEUZE, 0, 1},
    {53, &SYSINFO.SCROLLPERPAGINA, 0, -1},
    {55, &SYSINFO.HTMLSPLITSTATUS, 0, 1},
    {56, &SYSINFO.HTMLBASISNAAM, kPath, "TQ"},
    {58, &SYSINFO.KEUZEUITVOEROPENEN, 1, "J"},
    {60, &CATALOGUSKEUZES, 0, "", kExactly},
    {61, &SYSINFO.MARGEL, 0, 0},
    {62, &SYSINFO.MARGER, 0, 0},
    {63, &SYSINFO.MARGEB, 0, 0},
    {64, &SYSINFO.MARGEO, 0, 0},
    {65, &SYSINFO.KOPOFVOETTEKST, 0, 0},
    {66, &DOCUMENTKOPTEKST, 0, "", kExactly},
    {67, &PAGINAKOPTEKST, 0, "", kExactly},
    {68, &PAGINAVOETTEKST, 0, "", kExactly},
    {69, &DOCUMENTVOETTEKST, 0, "", kExactly},
    {70, &KOPVOETAFSTAND, 0, 1},
    {71, &SYSINFO.ADMACHTERNAAM, 30, ""},
    {72, &SYSINFO.ADMVOORNAAM, 30, ""},
    {73, &SYSINFO.ADMVOORLETTERS, 12, ""},
    {74, &SYSINFO.ADMGESLACHT, 1, ""},
    {75, &SYSINFO.ADMADRES, 30, ""},
    {76, &SYSINFO.ADMPOSTCODE, 10, ""},
    {77, &SYSINFO.ADMWOONPLAATS, 30, ""},
    {78, &SYSINFO.ADMLAND, 30, ""},
    {79, &SYSINFO.ADMTELEFOON, 20, ""},
    {80, &SYSINFO.ADMLIDNUMMER, 12, ""},
    {81, &SYSINFO.ADMBBS, 1, "J"},
    {82, &SYSINFO.ADMDRUKWERK, 1, "J"},
    {83, &SYSINFO.ADMRVNPERIODE, 0, 0},
    {84, &SYSINFO.ADMKDBPERIODE, 0, 0},
    {85, &SYSINFO.ADMOPMERKING, 50, ""},
    {86, &SYSINFO.ADMKODEPWJ, 4, ""},
    {87, &SYSINFO.ADMRVNPERSONEN, 0, 1},
    {88, &SYSINFO.ADMRVNGEGEVENS, 0, 1},
    {89, &SYSINFO.ADMRVNNIETEXACT, 0, -1},
    {90, &SYSINFO.ADMRVNAFSTANDDATA, 0, 80},
    {91, &SYSINFO.ADMRVNGRENSJAAR, 0, surnameIndexLimitYear},
    {92, &SYSINFO.ADMKODETQERATIE, 1, ""},
    {100, &SYSINFO.EMAIL, 50, ""},
    {101, &SYSINFO.HOMEPAGE, 50, ""},
    {102, &CFGTEKST102, 0, ""},
    {105, &SYSINFO.KEUZEGERELATEERDEN, 0, 1},
    {106, &SYSINFO.KEUZEDEFINITIES, 0, 1},
    {108, &SYSINFO.HTMLJANEE1, 1, kKeeps},
    {109, &SYSINFO.HTMLJANEE2, 1, kKeeps},
    {120, &SYSINFO.BACKUPDRIVE, 1, "A"},
    {121, &SYSINFO.BACKUPDIRECTORY, kPath, ""},
    {130, &SYSINFO.RESTOREDRIVE, 1, "A"},
    {131, &SYSINFO.RESTOREDIRECTORY, kPath, ""},
    {151, &GEDCOMINVOEROPTIES, 0, 27},
    {152, &GEDCOMUITVOEROPTIES, 0, 269},
    {153, &GEDCOMKOPPELENKEUZE, 0, 2},
    {154, &GEDCOMBESTANDSNAAM, 0, defaultGedcomFile},
    {160, &SYSINFO.INSTALLATIEDRIVE, 1, ""},
    {170, &PRIVACYINSTELLING, 0, 100},
    {171, &PRIVACYLEEFTIJD, 0, 100},
    {172, &PRIVACYTEKST, 0, kShippedPrivacyText},
    {200, &INVOERHISTORIENR, 0, kKeeps},
};

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string cutTo(std::string_view text, std::size_t length) {
  return std::string(length == 0 ? text : text.substr(0, length));
}

std::string_view part(std::string_view text, int index) {
  for (int i = 0; i < index; ++i) {
    const auto bar = text.find('|');
    if (bar == std::string_view::npos) return {};
    text.remove_prefix(bar + 1);
  }
  return text.substr(0, text.find('|'));
}

void store(const Setting& setting, std::string_view value) {
  if (setting.reading == Reading::OnlyWhenNotEmpty && trimmed(value).empty()) return;
  std::visit(
      [&](auto* field) {
        using Field = std::remove_pointer_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>) {
          *field = cutTo(value, setting.length);
        } else {
          *field = IVAL(value);  // a 32-bit setting takes the 16-bit value sign-extended
        }
      },
      setting.field);
}

void storeOlderBackupLine(std::string_view value) {
  SYSINFO.BACKUPDRIVE = SYSINFO.RESTOREDRIVE = cutTo(part(value, 1), 1);
  SYSINFO.BACKUPDIRECTORY = SYSINFO.RESTOREDIRECTORY = cutTo(part(value, 2), kPath);
}

const Setting* settingWithCode(int code) {
  for (const Setting& setting : kSettings)
    if (setting.code == code) return &setting;
  return nullptr;
}

void applyLine(std::string_view line) {
  if (line.empty()) return;
  const int code = IVAL(line);
  const auto colon = line.find(':');
  const std::string_view value = colon == std::string_view::npos ? line : trimmed(line.substr(colon + 1));
  if (code == kOlderBackupCode) {
    storeOlderBackupLine(value);
  } else if (code >= kFirstHistoryCode && code <= kLastHistoryCode) {
    if (code - kFirstHistoryCode < kHistoryEntries) INVOERHISTORIE[code - kFirstHistoryCode] = value;
  } else if (const Setting* setting = code > 0 ? settingWithCode(code) : nullptr) {
    store(*setting, value);
  }
}

std::string codeText(int code) {
  return (code < 10 ? "0" : "") + std::to_string(code);
}

void renderLine(std::string& out, int code, std::string_view value) {
  out += codeText(code);
  out += " : ";
  out += value;
  out += "\r\n";
}

std::string valueText(const Setting& setting) {
  return std::visit(
      [&](auto* field) -> std::string {
        using Field = std::remove_pointer_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>) {
          return std::string(setting.writing == Writing::Exactly ? *field : withoutTrailingBlanks(*field));
        } else {
          return std::to_string(*field);
        }
      },
      setting.field);
}

void setDefault(const Setting& setting, const SettingsContext& context) {
  std::visit(
      [&](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::int32_t>) {
          store(setting, std::to_string(value));
        } else if constexpr (std::is_same_v<Value, const char*>) {
          store(setting, value);
        } else if constexpr (std::is_same_v<Value, DefaultText>) {
          store(setting, value(context));
        }
      },
      setting.byDefault);
}

}  // namespace

std::span<const Setting> settingsTable() {
  return kSettings;
}

SettingsContext currentSettingsContext() {
  SettingsContext context;
  context.language = std::string(withoutTrailingBlanks(SYSINFO.TAAL));
  context.currentFolder = platform::Drives::instance().currentFolder();
  if (!context.currentFolder.empty() && context.currentFolder.back() == '\\')
    context.currentFolder.pop_back();
  context.runPath = RUNPATH;
  const std::chrono::year_month_day today{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  context.year = static_cast<int>(today.year());
  return context;
}

void setDefaultSettings(const SettingsContext& context) {
  for (const Setting& setting : kSettings) setDefault(setting, context);
}

void applySettings(std::string_view fileText) {
  while (!fileText.empty()) {
    const auto end = fileText.find('\n');
    std::string_view line = fileText.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    applyLine(line);
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
  }
}

std::string renderSettings() {
  std::string out;
  for (const Setting& setting : kSettings) renderLine(out, setting.code, valueText(setting));
  for (int entry = 0; entry < kHistoryEntries; ++entry)
    renderLine(out, kFirstHistoryCode + entry, INVOERHISTORIE[entry]);
  return out;
}

void CfgLezen(std::string_view path) {
  setDefaultSettings(currentSettingsContext());
  if (const auto text = readWholeFile(path)) applySettings(*text);
}

platform::Status CfgSchrijven(std::string_view path) {
  return platform::replaceWhole(path, renderSettings());
}

}  // namespace tolbrix::base
