// SYSINFO, the settings record that every module shares. The settings file TOLBRIX.CFG fills
// most of it (settings.h holds the table of codes and the settings kept outside the record);
// the start-up fills the rest, which the file never holds. A text field keeps at most the
// length that settings.h gives it; reading the file cuts longer values.
#pragma once

#include <cstdint>
#include <string>

#include "base/io/fan_chart_options.h"

namespace tolbrix::base {

// Bits of SYSINFO.DEBUG, from the switch /DEBUG=.
enum DebugFlag : std::uint32_t {
  kDebugFreeMemory = 1,
  kDebugReportBuild = 2,
  kDebugTextOutput = 4,
  kDebugPedigreeMemory = 8,
  kDebugExchange = 16,
  kDebugProgramLines = 32,
  kDebugRecordNumbersInProgress = 64,
  kDebugUnknownFields = 128,
  kDebugFileLog = 256,
  kDebugKeepIndexInformation = 512,
  kDebugNoFlush = 1024,
  kDebugDiskOutputOption = 2048,
  kDebugNoCursorChange = 8192,
  kDebugNoCodePageChange = 16384,
};

// Bits of SYSINFO.OPTIES (settings code 14).
enum OptionFlag : std::uint16_t {
  kOptionSurnamePrefixes = 0x1,           // prefixes are recognised in surnames
  kOptionBeep = 0x2,                      // messages beep
  kOptionLowestRowAtLargestHeight = 0x4,  // the framed area reaches the last row at the largest height
  kOptionSheetsAtLargestHeight = 0x8,     // record sheets may use the largest height
  kOptionFileNameOnTitle = 0x10,          // the title line shows the genealogy's file name
  kOptionBackupOnLeaving = 0x20,
  kOptionBackupAfterMerge = 0x40,  // set by the start-up when delivered catalogues were merged
  kOptionBackupArchive = 0x80,
  kOptionCompleteDefinitionPath = 0x200,  // a definition name without a folder is looked for in RUNPATH
  kOptionSearchFilesOnLeaving = 0x400,
};

struct SysInfo {
  // Kept in TOLBRIX.CFG; the comment gives the settings code.
  std::int16_t OPTIES = 243;              // 14, OptionFlag bits
  std::string EMAIL;                      // 100
  std::string HOMEPAGE;                   // 101
  std::int32_t BEPERKTEKAART = 0;         // 26
  std::string HULPPROGKEUZE;              // 2, one character per auxiliary program
  std::string PRINTERDRIVER;              // 3
  std::string PRINTERPOORT;               // 4
  std::string SCHIJFDRIVER;               // 5
  std::string SCHIJFPOORT;                // 6
  std::string BACKUPDRIVE;                // 120 (and the older 13)
  std::string BACKUPDIRECTORY;            // 121 (and 13)
  std::string RESTOREDRIVE;               // 130 (and 13)
  std::string RESTOREDIRECTORY;           // 131 (and 13)
  std::string STAMBOOMNAAM;               // 1, the genealogy opened at start-up
  std::string INSTALLATIEDRIVE;           // 160
  std::string COLFILE;                    // 12, the colour file
  std::int32_t VENSTERSTATUS = 0;         // 27, the memo editor's window
  std::string UITVOERTAAL;                // 25, the language of output
  std::int32_t SCHERMFONT = 1;            // 15
  std::int32_t PRINTERFORM = 1;           // 16
  std::int32_t PRINTERFONT = 1;           // 17
  std::int32_t SCHIJFFORM = 1;            // 18
  std::int32_t SCHIJFFONT = 1;            // 19
  std::int32_t MARGEL = 0;                // 61
  std::int32_t MARGER = 0;                // 62
  std::int32_t MARGEB = 0;                // 63
  std::int32_t MARGEO = 0;                // 64
  std::int32_t KOPOFVOETTEKST = 0;        // 65
  std::int32_t BLDUITVOERVORM = 3;        // 20, record lists
  std::int32_t BLDNRKEUZE = 2;            // 24
  std::int32_t INFOREGELKEUZE = 1;        // 21
  std::int32_t MEERSCHERMENKEUZE = 2;     // 22
  std::int32_t ALLENKEUZE = 2;            // 23
  std::int32_t KWUITVOERVORM = 2;         // 30, ancestor report
  std::int32_t KWNRKEUZE = 3;             // 31
  std::int32_t KWVOLGORDEKEUZE = 1;       // 32
  std::int32_t VERLIESKEUZE = 1;          // 33
  std::int32_t STAMREEKSLIJN = 1;         // 34
  std::int32_t OUDNAARJONGSTAMREEKS = 1;  // 35
  std::int32_t KWGENERATIES = 60;         // 36
  std::int16_t HTMLSPLITSTATUS = 1;       // 55, web site
  std::string HTMLBASISNAAM;              // 56
  std::int32_t PDFMODEL = 3;              // 37, fan chart
  std::int32_t GENERATIESPERBLAD = 6;     // 38
  std::int16_t PDFOPTIES = static_cast<std::int16_t>(fan::kDefaultOptions);  // 39
  std::int32_t PARUITVOERVORM = 2;                                           // 40, descendant report
  std::int32_t PARNRKEUZE = 3;                                               // 41
  std::int32_t PARVOLGORDEKEUZE = 2;                                         // 42
  std::int32_t OUDNAARJONGKEUZE = 1;                                         // 43
  std::int32_t TOONPARTNERS = 1;                                             // 45
  std::int32_t PARGENERATIES = 60;                                           // 46
  std::int32_t BLADNUMMERKEUZE = 2;                                          // 50, block chart
  std::int32_t HELEBLOKKENKEUZE = 2;                                         // 51
  std::int32_t ALLEBLADENKEUZE = 1;                                          // 52
  std::int32_t SCROLLPERPAGINA = -1;                                         // 53
  std::int32_t KEUZEGERELATEERDEN = 1;                                       // 105
  std::int32_t KEUZEDEFINITIES = 1;                                          // 106
  std::string KEUZEUITVOEROPENEN;                                            // 58, "J" or "N"
  std::string HTMLJANEE1;                                                    // 108
  std::string HTMLJANEE2;                                                    // 109
  std::string ADMACHTERNAAM;  // 71 to 92: the submitter and the surname-index lists
  std::string ADMVOORNAAM;
  std::string ADMVOORLETTERS;
  std::string ADMGESLACHT;
  std::string ADMADRES;
  std::string ADMPOSTCODE;
  std::string ADMWOONPLAATS;
  std::string ADMLAND;
  std::string ADMTELEFOON;
  std::string ADMLIDNUMMER;
  std::string ADMBBS;
  std::string ADMDRUKWERK;
  std::int16_t ADMRVNPERIODE = 0;
  std::int16_t ADMRVNPERSONEN = 1;
  std::int16_t ADMRVNGEGEVENS = 1;
  std::int16_t ADMRVNNIETEXACT = -1;
  std::int16_t ADMRVNAFSTANDDATA = 80;
  std::int16_t ADMRVNGRENSJAAR = 0;
  std::int16_t ADMKDBPERIODE = 0;
  std::string ADMOPMERKING;
  std::string ADMKODEPWJ;
  std::string ADMKODETQERATIE;

  // Filled by the start-up or by the module that uses them; not in the file.
  std::uint32_t DEBUG = 0;
  std::string READONLYRECHTEN;  // the letters of "/RO=": what read-only mode still allows
  std::string VERSIELETTER;
  std::string VERSIEDATUM;      // the build date, 11 characters
  std::int32_t STARTDATUM = 0;  // YYYYMMDD
  std::int32_t STARTTIJD = 0;   // seconds, minutes and hours as two digits each, leading zeros dropped
  int INITREGELS = 25;
  int MAXREGELS = 50;
  int MAXKLEUREN = 16;
  int HUIDIGREGELS = 25;
  std::string TAAL;     // the language code of the chosen language folder
  float DOSVERSIE = 0;  // the operating-system version
  bool WINDOWS = true;
  bool LFNSUPPORT = true;         // long file names
  std::int32_t RAPPORTKEUZE = 1;  // the report set-up choice, 1 or 2
};

extern SysInfo SYSINFO;

inline bool debugFlag(DebugFlag flag) {
  return (SYSINFO.DEBUG & flag) != 0;
}
inline bool optionSet(OptionFlag flag) {
  return (static_cast<std::uint16_t>(SYSINFO.OPTIES) & flag) != 0;
}

}  // namespace tolbrix::base
