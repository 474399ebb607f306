#include "print/print_module.h"

#include <vector>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/process_services.h"
#include "base/io/settings.h"
#include "base/io/swap_array.h"
#include "base/io/swap_file.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/sortindex/sort_index.h"
#include "expr/eval/evaluation.h"
#include "output/destination/destination.h"
#include "output/dialogs/destination_menu.h"
#include "output/dialogs/output_languages.h"
#include "output/driver/device_record.h"
#include "output/driver/driver_reader.h"
#include "output/job_state.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "output/writer/terminal_writer.h"
#include "platform/files/folder.h"
#include "print/documents.h"
#include "print/function_key_sheet.h"
#include "print/program_jobs.h"
#include "texts/tq_print.h"

namespace tolbrix::print {

namespace {

using output::APPARAAT;
using output::DeviceKind;
using output::DeviceRecord;
using output::DRIVERCODES;

constexpr std::int32_t kScreenColumns = 80;
constexpr int kMediumScreenRows = 42;
constexpr int kMediumScreenAbove = 43;
constexpr int kListSortIndex = 8;
constexpr int kScratchSortIndex = 9;
constexpr std::string_view kWindowsDriver = "TQWINPRN.TMP";
constexpr std::string_view kDefaultPrintFile = "TQ-PRINT.TMP";
constexpr std::string_view kIndexFile = "TQ-INDEX.TMP";

std::vector<PrintJob>& addedJobs() {
  static std::vector<PrintJob> jobs;
  return jobs;
}

std::function<bool()> compilerPresent;

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

void clearScreen() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), kScreenColumns, base::kFrameClear);
}

// The screen as an output device: no codes but CR LF, its sizes as its fonts.
void buildScreenDevice() {
  const auto& info = base::SYSINFO;
  DeviceRecord screen;
  screen.SOORT = DeviceKind::Screen;
  screen.NAARSCHERM = true;
  screen.TIJDELIJK = false;
  screen.GELADEN = true;
  screen.UITVOEROPTIES = output::kNoPageLayout;
  screen.NAAM = "SCRN:";
  output::CodeString& codes = DRIVERCODES(DeviceKind::Screen);
  codes.clear();
  screen.REGELEINDE = codes.append("\r\n");
  screen.TEKENSET = screen.CODERING = "IBM-PC";
  screen.REGELS = info.INITREGELS - 1;
  screen.KOLOMMEN = kScreenColumns;
  screen.FORMKEUZE = 1;
  const std::vector<int> sizes = screenSizes(info.INITREGELS, info.MAXREGELS);
  // Three sizes are normal, medium and small; two are normal and small.
  const int names[] = {txt::kFirstPrinterFont, sizes.size() == 3 ? txt::kMediumFont : txt::kSecondPrinterFont,
                       txt::kSecondPrinterFont};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    output::Font& font = screen.FONT[static_cast<std::size_t>(screen.FONTAANTAL++)];
    font.NAAMCODE = codes.append(base::ProgTekst(names[i]));
    font.REGELHOOGTE = sizes[i];
    font.TEKENBREEDTE = kScreenColumns;
  }
  screen.FONTKEUZE = base::SYSINFO.SCHERMFONT;
  output::SCHERMAPPARAAT = screen;
  DRIVERCODES(DeviceKind::Viewer) = codes;
}

void prepareDevices() {
  output::SCHIJFAPPARAAT.SOORT = DeviceKind::Disk;
  output::PRINTERAPPARAAT.SOORT = DeviceKind::Printer;
  buildScreenDevice();
  output::PRINTERAPPARAAT.FORMKEUZE = base::SYSINFO.PRINTERFORM;
  output::PRINTERAPPARAAT.FONTKEUZE = base::SYSINFO.PRINTERFONT;
  output::SCHIJFAPPARAAT.FORMKEUZE = base::SYSINFO.SCHIJFFORM;
  output::SCHIJFAPPARAAT.FONTKEUZE = base::SYSINFO.SCHIJFFONT;
  if (trimmed(base::SYSINFO.PRINTERPOORT).empty()) base::SYSINFO.PRINTERPOORT = "LPT1";
}

std::int32_t listTable(std::int32_t job) {
  if (job >= 301) return job - 300;
  return job == 2 || job == 4 ? engine::kRelations : engine::kPersons;
}

// The set-up of a job and, when it goes out of scope, the clean-up: whatever way the job ends.
class PrintJobScope {
 public:
  explicit PrintJobScope(std::int32_t job) : job_(job) {
    base::PROGRAMMAINFO.MODULENAAM = std::string(kPrintModule);
    base::PROGRAMMAINFO.MODULENUMMER = kPrintModuleNumber;
    base::loadPrintModuleTexts();
    output::IndexUitvoerSluiten();
    prepareDevices();
    if (engine::programState(engine::kStartedByPrintUtility)) useLauncherPrinter();
    if (job_ != kCompileAllJob) output::UITGESLOTEN = base::ArrayOpenen(base::ArrayKind::Int16);
    displayOptions_ = engine::WEERGAVEOPTIES;
    engine::WEERGAVEOPTIES = base::PRINTWEERGAVEOPTIES;
    output::UITVOERAPPARAAT = output::Destination::Screen;
    APPARAAT = output::SCHERMAPPARAAT;
    output::WRITEROBSERVER = &output::terminalWriter();
  }

  ~PrintJobScope() {
    expr::EXPRFOUT = false;
    output::clearFieldChoices();
    if (OutputProgramRunner* runner = outputProgramRunner()) runner->close();
    if (output::UITGESLOTEN != 0) base::ArraySluiten(output::UITGESLOTEN);
    for (int id = 1; id <= base::kSwapFiles; ++id) {
      std::string none;
      base::SWAPfileOpen(none, 0, 0, 32, id);
    }
    base::Kleur(base::kPairScreen);
    base::SchermBreedte(kScreenColumns, base::SYSINFO.INITREGELS, 0);
    if (output::UITVOEROPEN) (void)output::UitvoerSluiten();
    output::UITVOER.sink = nullptr;
    output::IndexUitvoerSluiten();
    const std::string index = base::TEMPPATH + std::string(kIndexFile);
    if (base::BestandBestaat(index) && base::BestandToegang(index, 3)) (void)base::WissenBestand(index);
    base::SYSINFO.SCHERMFONT = output::SCHERMAPPARAAT.FONTKEUZE;
    base::SYSINFO.PRINTERFORM = output::PRINTERAPPARAAT.FORMKEUZE;
    base::SYSINFO.PRINTERFONT = output::PRINTERAPPARAAT.FONTKEUZE;
    base::SYSINFO.SCHIJFFORM = output::SCHIJFAPPARAAT.FORMKEUZE;
    base::SYSINFO.SCHIJFFONT = output::SCHIJFAPPARAAT.FONTKEUZE;
    if (launcher_) {
      base::SYSINFO.PRINTERDRIVER = keptDriver_;
      base::SYSINFO.PRINTERPOORT = keptPort_;
    }
    base::reloadSharedTexts();
    engine::PRIVACYGRENS = engine::kPrivacyShowAll;
    engine::WEERGAVEOPTIES = displayOptions_;
  }

  PrintJobScope(const PrintJobScope&) = delete;
  PrintJobScope& operator=(const PrintJobScope&) = delete;

 private:
  void useLauncherPrinter() {
    launcher_ = true;
    keptDriver_ = base::SYSINFO.PRINTERDRIVER;
    keptPort_ = base::SYSINFO.PRINTERPOORT;
    base::SYSINFO.PRINTERDRIVER = base::PadCompleet(base::TEMPPATH, std::string(kWindowsDriver));
    base::SYSINFO.PRINTERPOORT = launcherPrintFile(base::CommandLineArgs());
    output::DriverLaad(trimmed(base::SYSINFO.PRINTERDRIVER), output::PRINTERAPPARAAT);
    output::PRINTERAPPARAAT.SOORT = DeviceKind::Printer;
    output::PRINTERAPPARAAT.GELADEN = true;
    output::rememberDeviceTranslations(DeviceKind::Printer);
  }

  std::int32_t job_;
  std::int16_t displayOptions_ = 0;
  bool launcher_ = false;
  std::string keptDriver_, keptPort_;
};

void prepare(Preparation preparation) {
  switch (preparation) {
    case Preparation::List:
    case Preparation::Report:
      engine::PRIVACYGRENS = base::PRIVACYINSTELLING;
      clearScreen();
      output::UitvoerTalenLijst();
      engine::SortIndexWissen(engine::kPersons, kScratchSortIndex);
      break;
    case Preparation::Document:
      engine::PRIVACYGRENS = base::PRIVACYINSTELLING;
      clearScreen();
      break;
    case Preparation::Program:
    case Preparation::None:
      break;
  }
}

bool anyFileMatches(std::string_view mask) {
  const auto listed = platform::listFolder(mask);
  return listed.ok() && !listed.value().empty();
}

void compileAll() {
  clearScreen();
  output::UitvoerTalenLijst();
  base::StatusRegel("VTX-compiler", base::kTitleFrameSingle);
  if (!output::UitvoerTaalKies()) return;
  std::string mask = base::PadCompleet(base::RUNPATH, base::CHAINFILE) + "\\*.VTX";
  if (!anyFileMatches(mask)) {
    const std::string own = "\\" + trimmed(base::SYSINFO.TAAL) + "\\";
    if (const auto at = mask.find(own); at != std::string::npos) mask.replace(at, own.size(), "\\NL\\");
  }
  if (!anyFileMatches(mask)) return;
  base::CHAINFILE = mask;
  base::ModuleStart(kCompilerModule);
}

void runDocumentJob(std::int32_t job) {
  if (job == kDocumentChoice) {
    DocumentKeuze();
    return;
  }
  DocumentUitvoer();
  if (job != kPrintFileAndDelete) return;
  const std::string report = base::PadCompleet(base::RUNPATH, base::CHAINFILE);
  if (base::BestandBestaat(report) && base::BestandToegang(report, 2)) (void)base::WissenBestand(report);
}

void runProgramJob(std::int32_t job) {
  const std::int32_t numbering = base::SYSINFO.BLDNRKEUZE;
  base::SYSINFO.BLDNRKEUZE = 2;
  ProgrammaJobRun(job % 10);
  base::SYSINFO.BLDNRKEUZE = numbering;
}

// The module's own jobs.
const std::vector<PrintJob>& ownJobs() {
  static const std::vector<PrintJob> jobs{
      {kPrintFile, kPrintFileAndDelete, Preparation::Document, runDocumentJob},
      {kFirstSelectionProgramJob, 209, Preparation::Program, runProgramJob},
      {211, kLastSelectionProgramJob, Preparation::Program, runProgramJob},
      {kFirstMenuProgramJob, kLastMenuProgramJob, Preparation::Program, runProgramJob},
      {kFunctionKeySheetJob, kFunctionKeySheetJob, Preparation::None,
       [](std::int32_t) { functionKeySheetJob(); }},
      {kCompileAllJob, kCompileAllJob, Preparation::None,
       [](std::int32_t) {
         if (compilerPresent && compilerPresent()) compileAll();
       }},
  };
  return jobs;
}

const PrintJob* findJob(std::int32_t job) {
  for (const std::vector<PrintJob>* table :
       {&ownJobs(), static_cast<const std::vector<PrintJob>*>(&addedJobs())})
    for (const PrintJob& entry : *table)
      if (job >= entry.first && job <= entry.last) return &entry;
  return nullptr;
}

}  // namespace

std::string launcherPrintFile(std::string_view commandLine) {
  const std::string upper = base::UPCASE(commandLine);
  for (const std::string_view mark : {"/WIN=", "/WIN:", "/WIN "}) {
    const auto at = upper.find(mark);
    if (at == std::string::npos) continue;
    const std::string rest = upper.substr(at + mark.size());
    return base::PadCompleet(base::TEMPPATH, rest.substr(0, rest.find(' ')));
  }
  return base::PadCompleet(base::TEMPPATH, std::string(kDefaultPrintFile));
}

std::vector<int> screenSizes(int initialRows, int largestRows) {
  std::vector<int> sizes{initialRows - 1};
  if (largestRows == initialRows) return sizes;
  if (largestRows > kMediumScreenAbove) sizes.push_back(kMediumScreenRows);
  sizes.push_back(largestRows - 1);
  return sizes;
}

void addPrintJob(PrintJob job) {
  addedJobs().push_back(std::move(job));
}

void setCompilerPresent(std::function<bool()> present) {
  compilerPresent = std::move(present);
}

void PrintModule() {
  const std::int32_t job = base::CHAINSTATUS;
  const PrintJobScope scope(job);
  const PrintJob* entry = findJob(job);
  if (!entry) return;
  prepare(entry->preparation);
  entry->run(job);
  if (entry->preparation == Preparation::List) engine::SortIndexOpenen(listTable(job), kListSortIndex);
}

}  // namespace tolbrix::print
