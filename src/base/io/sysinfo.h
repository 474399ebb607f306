// SYSINFO, the settings record that every module shares. The settings file TOLBRIX.CFG fills
// most of it (settings.h); the start-up fills the fields below, which the file never holds.
#pragma once

#include <cstdint>
#include <string>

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

struct SysInfo {
  // Filled by the start-up.
  std::uint32_t DEBUG = 0;
  bool READONLYRECHTEN = false;
  std::string VERSIELETTER;
  std::string VERSIEDATUM;      // the build date, 11 characters
  std::int32_t STARTDATUM = 0;  // YYYYMMDD
  std::int32_t STARTTIJD = 0;   // seconds, minutes and hours as two digits each, leading zeros dropped
  int INITREGELS = 25;
  int MAXREGELS = 50;
  int MAXKLEUREN = 16;
  int HUIDIGREGELS = 25;
  std::string TAAL;  // the language code of the chosen language folder
  // The settings of TOLBRIX.CFG follow in settings.h.
};

extern SysInfo SYSINFO;

inline bool debugFlag(DebugFlag flag) {
  return (SYSINFO.DEBUG & flag) != 0;
}

}  // namespace tolbrix::base
