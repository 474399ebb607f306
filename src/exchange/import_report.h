// The report of an import: a file beside the target, or one in the temp folder when that cannot
// be written, to which the progress log appends every line it shows; and the hand-over of the
// report to the print module, which shows it. The program fills in, once its modules stand, how
// a report is shown and how a text file is viewed; until then neither is offered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tolbrix::exchange {

inline constexpr std::string_view kTemporaryReport = "TQ{REM}.TMP";
// The print module's jobs that show a report kept beside the genealogy, or one of the temp
// folder that is deleted after it has been shown.
inline constexpr std::int32_t kShowReportJob = 100;
inline constexpr std::int32_t kShowTemporaryReportJob = 103;

struct ReportFile {
  std::string path;
  bool temporary = false;
  bool usable = true;
};

// The target's name with the extension given (".REM"), else the temp folder's report.
ReportFile importReportFile(std::string_view target, std::string_view extension,
                            std::string_view temporary = kTemporaryReport);

// What the exchange asks of the modules above it.
struct ExchangeServices {
  std::function<bool(std::int32_t job)> printModuleTakes;     // whether TQ-PRINT runs the job
  std::function<void(const std::string& file)> viewTextFile;  // the text-file viewer
};
ExchangeServices& exchangeServices();

bool reportCanBeShown(const ReportFile& report);
// Hands the report to the print module; CHAINSTATUS and CHAINFILE are left as the hand-over set them.
void showReport(const ReportFile& report);
// The temporary report goes once it has been shown.
void deleteTemporaryReport(const ReportFile& report);

}  // namespace tolbrix::exchange
