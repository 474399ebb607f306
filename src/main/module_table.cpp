#include "main/module_table.h"

#include <string>
#include <utility>
#include <vector>

#include "backup/backup_module.h"
#include "backup/making_backup.h"
#include "backup/search_export.h"
#include "backup/search_files.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "check/check_module.h"
#include "config/conf_module.h"
#include "config/config_editors.h"
#include "config/editors_offer.h"
#include "engine/program_state.h"
#include "exchange/ascii/ascii_module.h"
#include "exchange/gd/gd_module.h"
#include "exchange/import_report.h"
#include "gedcom/module/gedcom_module.h"
#include "main/main_menu.h"
#include "main/screen_steps.h"
#include "main/startup.h"
#include "output/viewer/text_viewer.h"
#include "print/documents.h"
#include "print/function_key_sheet.h"
#include "print/list_job.h"
#include "print/print_module.h"
#include "print/program_jobs.h"
#include "records/view/info_lines.h"
#include "reports/ancestors/ancestor_report.h"
#include "reports/descendants/descendant_report.h"
#include "texts/tq_main.h"
#include "transfer/port_module.h"
#include "utils/utils_module.h"
#include "vtx/module/vtx_module.h"

namespace tolbrix::main {

namespace {

using namespace std::chrono_literals;

constexpr std::int32_t kMainModuleNumber = 2;
constexpr std::int32_t kAncestorLineJob = static_cast<std::int32_t>(reports::AncestorJob::Line);
constexpr std::int32_t kPedigreeJob = static_cast<std::int32_t>(reports::AncestorJob::Pedigree);
constexpr std::int32_t kDescendantLineJob =
    static_cast<std::int32_t>(reports::descendants::DescendantJob::Line);
constexpr std::int32_t kAllDescendantsJob =
    static_cast<std::int32_t>(reports::descendants::DescendantJob::All);
constexpr auto kLogoTime = 4000ms;

struct OfferedJobs {
  std::string module;
  std::int32_t first, last;
};
std::vector<OfferedJobs>& offered() {
  static std::vector<OfferedJobs> jobs;
  return jobs;
}

// A module's result file goes to the print module's document jobs, once that module takes them.
bool showResultFile(const std::string& file, std::int32_t job) {
  if (!moduleOffers(kPrintModule, job)) return false;
  const std::int32_t chained = std::exchange(base::CHAINSTATUS, job);
  base::CHAINFILE = file;
  base::ModuleStart(kPrintModule);
  base::CHAINSTATUS = chained;
  return true;
}

}  // namespace

void MainModuleInit() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(base::kMainModule);
  base::PROGRAMMAINFO.MODULENUMMER = kMainModuleNumber;
  base::loadModuleTexts(base::kMainModule);
  if (engine::programState(engine::kLogoWaitPending)) {
    if (engine::programState(engine::kReadOnlySwitch)) {
      (void)base::ToetsLees();
    } else {
      waitForLogo(kLogoTime);
    }
    base::CHAINSTATUS = 0;
    engine::PROGRAMMASTATUS &= ~engine::kLogoWaitPending;
  }
}

void MainModule() {
  records::view::forgetInfoLines();
  MainModuleInit();
  HoofdMenu();
}

void offerJobs(std::string module, std::int32_t first, std::int32_t last) {
  offered().push_back({std::move(module), first, last});
}

bool moduleOffers(std::string_view module, std::int32_t job) {
  for (const auto& jobs : offered())
    if (jobs.module == module && job >= jobs.first && job <= jobs.last) return true;
  return false;
}

void registerModules() {
  base::registerModule(std::string(base::kMainModule), MainModule);
  backup::setProgramEnd([] { throw ProgramEnds{}; });
  base::registerModule(std::string(kBackupModule), backup::BackupModule);
  backup::setSearchFileWriter(backup::ZoekExport);
  offerJobs(std::string(kBackupModule), backup::kJobFromList, backup::kJobSearchFilesCurrent);
  base::registerModule(std::string(kPrintModule), print::PrintModule);
  offerJobs(std::string(kPrintModule), print::kPrintFile, print::kPrintFileAndDelete);
  offerJobs(std::string(kPrintModule), print::kFunctionKeySheetJob, print::kFunctionKeySheetJob);
  base::registerModule(std::string(vtx::kVtxModuleName), vtx::VtxModule);
  offerJobs(std::string(kPrintModule), print::kFirstSelectionProgramJob, print::kLastSelectionProgramJob);
  offerJobs(std::string(kPrintModule), print::kFirstMenuProgramJob, print::kLastMenuProgramJob);
  offerJobs(std::string(kPrintModule), print::kCompileAllJob, print::kCompileAllJob);
  print::registerListJobs();
  offerJobs(std::string(kPrintModule), print::kFirstListJob, print::kLastListJob);
  print::addPrintJob({kAncestorLineJob, kPedigreeJob, print::Preparation::Report,
                      [](std::int32_t) { reports::Kwartierstaat(); }});
  offerJobs(std::string(kPrintModule), kAncestorLineJob, kPedigreeJob);
  print::addPrintJob({kDescendantLineJob, kAllDescendantsJob, print::Preparation::Report,
                      [](std::int32_t) { reports::descendants::Parenteel(); }});
  offerJobs(std::string(kPrintModule), kDescendantLineJob, kAllDescendantsJob);
  base::registerModule(std::string(check::kCheckModuleName), check::CheckModule);
  offerJobs(std::string(check::kCheckModuleName), kNoJob, kNoJob);
  check::setReportViewer(showResultFile);
  base::registerModule(std::string(gedcom::kGedcomModule), gedcom::GedcomModule);
  offerJobs(std::string(gedcom::kGedcomModule), gedcom::kExportJob, gedcom::kImportJob);
  base::registerModule(std::string(utils::kUtilsModuleName), utils::UtilsModule);
  offerJobs(std::string(utils::kUtilsModuleName), utils::kSurnameListJob, utils::kColumnExportJob);
  base::registerModule(std::string(config::kConfModuleName), config::ConfModule);
  offerJobs(std::string(config::kConfModuleName), config::kGeneralMenuMode, config::kGeneralMenuMode);
  offerJobs(std::string(config::kConfModuleName), config::kDefinitionsMenuMode, config::kDefinitionsMenuMode);
  config::configEditors().conversionOffered = [] {
    return moduleOffers(config::kTransferModule, config::kConvertJob);
  };
  config::offerEditors();
  base::registerModule(std::string(exchange::ascii::kAsciiModule), exchange::ascii::AsciiModule);
  offerJobs(std::string(exchange::ascii::kAsciiModule), exchange::ascii::kExportJob,
            exchange::ascii::kImportJob);
  base::registerModule(std::string(exchange::gd::kGdModule), exchange::gd::GdModule);
  offerJobs(std::string(exchange::gd::kGdModule), exchange::gd::kExportJob, exchange::gd::kImportJob);
  base::registerModule(std::string(transfer::kPortModule), transfer::PortModule);
  offerJobs(std::string(transfer::kPortModule), transfer::kExportMode, transfer::kConvertMode);
  exchange::exchangeServices().printModuleTakes = [](std::int32_t job) {
    return moduleOffers(kPrintModule, job);
  };
  exchange::exchangeServices().viewTextFile = [](const std::string& file) {
    base::Key keys;
    output::BestandViewer(file, base::SYSINFO.INITREGELS, 80, keys);
  };
}

}  // namespace tolbrix::main
