// The print module TQ-PRINT: one call runs the job in CHAINSTATUS (lists, reports, documents,
// program jobs, the function-key sheet, compiling all output programs) between a fixed set-up
// of the output devices and texts and a clean-up that puts back everything a job may leave:
// texts, display options, the privacy limit, open outputs and work files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::print {

inline constexpr std::string_view kPrintModule = "TQ-PRINT";
inline constexpr std::int32_t kPrintModuleNumber = 5;
inline constexpr std::int32_t kFunctionKeySheetJob = 998;
inline constexpr std::int32_t kCompileAllJob = 999;
inline constexpr std::string_view kCompilerModule = "TQ-VTX";

// What a job needs before it runs.
enum class Preparation {
  List,      // privacy limit, cleared screen, output languages, sort index 9 of persons deleted
  Report,    // as a list
  Document,  // privacy limit and a cleared screen
  Program,   // the numbering choice of lists held at 2
  None,
};

// A range of jobs and the routine that runs them with the job number.
struct PrintJob {
  std::int32_t first, last;
  Preparation preparation;
  std::function<void(std::int32_t job)> run;
};

// The jobs that the floors above add (lists and reports, once they are built); the module's own
// jobs need no registration.
void addPrintJob(PrintJob job);

// The print file that the launcher names on the command line (/WIN:, /WIN= or /WIN and a
// blank), completed with the temp folder; TQ-PRINT.TMP there when it names none.
std::string launcherPrintFile(std::string_view commandLine);

// The screen's sizes, offered as its fonts: the lines of each.
std::vector<int> screenSizes(int initialRows, int largestRows);

// The module's entry, which ModuleStart calls.
void PrintModule();

// The compiler module's hook: whether it is there (job 999 runs it).
void setCompilerPresent(std::function<bool()> present);

}  // namespace tolbrix::print
