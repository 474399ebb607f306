// TQ-CHECK, the consistency check: the user picks the checks, the persons and marriages of the
// open genealogy are examined, and the report is kept beside the genealogy as "<name>.CHK"
// with the previous one as "<name>.CHB". Afterwards the user sees the whole report or only the
// findings that are new since the previous one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tolbrix::check {

inline constexpr std::string_view kCheckModuleName = "TQ-CHECK";
inline constexpr std::int32_t kCheckModuleNumber = 6;

// How a finished report is shown: the print module's document jobs, 100 to keep the file and
// 103 to delete it afterwards. The main program says who shows it; false when nobody could.
enum ReportJob : std::int32_t { kShowReport = 100, kShowAndDeleteReport = 103 };
using ReportViewer = std::function<bool(const std::string& file, std::int32_t job)>;
void setReportViewer(ReportViewer viewer);

void CheckModule();

}  // namespace tolbrix::check
