#include "exchange/import_report.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/ui/modules.h"

namespace tolbrix::exchange {
namespace {

constexpr std::string_view kPrintModule = "TQ-PRINT";

}  // namespace

ReportFile importReportFile(std::string_view target, std::string_view extension, std::string_view temporary) {
  ReportFile report{std::string(target) + std::string(extension), false, true};
  if (base::BestandToegang(report.path, 2)) return report;
  report.path = base::TEMPPATH + std::string(temporary);
  report.temporary = true;
  report.usable = base::BestandToegang(report.path, 2);
  return report;
}

ExchangeServices& exchangeServices() {
  static ExchangeServices services;
  return services;
}

bool reportCanBeShown(const ReportFile& report) {
  const auto& takes = exchangeServices().printModuleTakes;
  return takes && takes(report.temporary ? kShowTemporaryReportJob : kShowReportJob);
}

void showReport(const ReportFile& report) {
  if (!reportCanBeShown(report)) return;
  base::CHAINSTATUS = report.temporary ? kShowTemporaryReportJob : kShowReportJob;
  base::CHAINFILE = report.path;
  base::ModuleStart(kPrintModule);
}

void deleteTemporaryReport(const ReportFile& report) {
  if (report.temporary) (void)base::WissenBestand(report.path);
}

}  // namespace tolbrix::exchange
